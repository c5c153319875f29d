// Changes of a text in its UTF-8 bytes, as an editor makes them: kept by a reader that holds a copy
// of the text (the recovery journal) and applied to that copy later.
#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <vector>

// At `position`, `removed` bytes gave way to `inserted` bytes.
struct TextEdit {
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
};

// Edits in the order they were made, their inserted bytes one after the other in `bytes`.
struct TextEdits {
    std::vector<TextEdit> edits;
    QByteArray bytes;
    bool isEmpty() const { return edits.empty(); }
    void add(qsizetype position, qsizetype removed, QByteArrayView inserted);
    void append(const TextEdits &later);
};

// Applies the edits in order; false, with the text untouched, when one does not fit the text it
// meets (a damaged or foreign record). Edits close to each other cost in their own size, not the
// text's, however long it is.
bool ApplyTextEdits(QByteArray &text, const TextEdits &edits);
