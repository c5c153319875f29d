// The tab strip of the documents, whose tabs can be greyed while they stay selected.
#pragma once
#include <QTabWidget>

class DocumentTabStrip : public QTabWidget {
public:
    explicit DocumentTabStrip(QWidget *parent = nullptr);

    // A greyed tab looks disabled but keeps the selection: disabling the selected tab would make the
    // strip select another one, moving the current document away from under the user.
    void setTabGreyed(int index, bool greyed);
    bool isTabGreyed(int index) const;
};
