// frmmain: Quarlind's main window.
#pragma once
#include <QMainWindow>

struct AppGlobals;

class frmmain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmmain(AppGlobals &g, QWidget *parent = nullptr);

private:
    void createControls();

    AppGlobals &m_g;
};
