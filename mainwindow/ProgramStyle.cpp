// Every menu bar and toolbar asks for its extension button's picture when it is made. The styles
// read that picture from image files, and reading the first image file loads every image-format
// plugin Qt has (with their libraries): a start-up cost for a button that rarely shows.
#include "ProgramStyle.h"

#include "ToolbarArt.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

ProgramStyle::ProgramStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
        const QPalette palette = option ? option->palette : widget ? widget->palette() : QApplication::palette();
        return ExtensionIcon(standardIcon == SP_ToolBarHorizontalExtensionButton ? Qt::Horizontal : Qt::Vertical,
                             palette.color(QPalette::ButtonText));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
