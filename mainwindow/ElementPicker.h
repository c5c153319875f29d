// The configuration language's element picker and frame picker, as services the main window is given.
#pragma once

class ElementPicker {
public:
    virtual ~ElementPicker() = default;
    // Previews the element at the caret of a tab: 1 shown; -1 no picture line, -2 no colon, -3 no
    // picture file.
    virtual int PreviewElementAtCaret(int tab) = 0;
    // Opens the element editor on the element at the caret of the current document.
    virtual void EditElementAtCaret() = 0;
};

// The frame picker, shown modally for a picture preview.
class FramePickerService {
public:
    virtual ~FramePickerService() = default;
    virtual void ShowFramePicker() = 0;
};
