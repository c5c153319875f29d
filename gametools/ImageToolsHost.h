// What the image tools need of the main window: the current document, its lines and tab caption, the
// folder of the side panel's Extra page and a refresh of its file lists. InstallImageToolsCommands
// gives the main window's; tests give a fake.
#pragma once
#include "DocumentTabs.h"

#include <QString>
#include <QStringList>

class QWidget;

class ImageToolsHost {
public:
    virtual ~ImageToolsHost() = default;
    // The lines of the current tab's document, without their line breaks.
    virtual QStringList EditorLines() const = 0;
    // Its folder ends in "/"; its empty caption is the caption of a tab that holds no document.
    virtual const CurrentDocument &Document() const = 0;
    virtual QString CurrentTabCaption() const = 0;
    // The folder that the Extra page's file list shows, ending in "/"; "" when none.
    virtual QString ExtraFolder() const = 0;
    // The Base, Extra and RnD file lists read their folders again.
    virtual void RefreshFileLists() = 0;
    // The window that owns the tools' modal windows.
    virtual QWidget *OwnerWindow() const = 0;
};
