// The tab strip of the documents, whose tabs can be greyed while they stay selected and carry a
// mark while their document has unsaved changes.
#pragma once
#include <QTabWidget>
#include <array>

class DocumentTabStrip : public QTabWidget {
public:
    explicit DocumentTabStrip(QWidget *parent = nullptr);

    // A greyed tab looks disabled but keeps the selection: disabling the selected tab would make the
    // strip select another one, moving the current document away from under the user.
    void setTabGreyed(int index, bool greyed);
    bool isTabGreyed(int index) const;

    // The caption the program gives and compares (the "  Empty " of an unnamed tab among them); the
    // strip shows it after ModifiedMark while the tab's document has unsaved changes. These hide
    // QTabWidget's own, so every caller through this class sees the caption without the mark.
    void setTabText(int index, const QString &caption);
    QString tabText(int index) const;
    void setTabModified(int index, bool modified);
    bool isTabModified(int index) const;
    static constexpr QChar ModifiedMark = u'*';

private:
    void showCaption(int index);

    std::array<QString, 8> m_captions;
    std::array<bool, 8> m_modified{};
};
