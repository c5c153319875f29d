// The application's style: the platform's own, with the few pictures of its own that a window needs
// at start painted in code.
#pragma once
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    // Wraps the style the application would use (the desktop's, or the one the user asked for).
    ProgramStyle();

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
