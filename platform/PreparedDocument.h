// Text laid into an editor's own kind of document away from any editor, so that an editor later takes
// it whole instead of inserting it. One thread at a time fills it; the editor takes it on its own.
#pragma once
#include <QByteArrayView>

class PreparedDocument {
public:
    virtual ~PreparedDocument() = default;
    // Adds the text to the end; false when it could not be held (out of memory).
    virtual bool append(QByteArrayView utf8) = 0;
};
