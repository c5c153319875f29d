// libFuzzer target: any text as a help page is parsed into its sections and laid out without a crash,
// and the layout keeps its own rules: boxes below the page top with a height, a highlight that is one
// or none, a page at least as tall as the view and a scroll range that matches it. Pictures are found,
// missing, or in an unreachable archive, by their name.
#include "HelpPage.h"

#include <cstdint>
#include <cstdlib>

namespace {

HelpPage::PictureFetch fetch(const QString &entryPath)
{
    static const QImage picture = [] {
        QImage image(37, 21, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        return image;
    }();
    switch (qHash(entryPath) % 3) {
    case 0: return {true, true, picture};
    case 1: return {true, false, {}};
    default: return {};
    }
}

void checkBox(const HelpPage::TextBox &box)
{
    if (box.top < 0 || box.height <= 0 || box.highlightStart < -1 || box.highlightLength < 0)
        abort();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const HelpPage::Layout layout = HelpPage::LayoutPage(text, QStringLiteral("r&d commands/graphics info/xpos.txt"), fetch);
    if (layout.pageHeight < HelpPage::ViewHeight || layout.scrollShown != (layout.pageHeight > HelpPage::ViewHeight)
        || layout.scrollMaximum != (layout.scrollShown ? layout.pageHeight - HelpPage::ViewHeight : 0)
        || layout.linkListTop != layout.seeAlsoTop + 15 || layout.seeAlsoTop < HelpPage::SeeAlsoTop)
        abort();
    if (layout.usageShown)
        checkBox(layout.usage);
    for (const HelpPage::TextBox &box : layout.bodies)
        checkBox(box);
    for (const HelpPage::TextBox &box : layout.examples)
        checkBox(box);
    if (layout.pictureShown && layout.pictureTop < 0)
        abort();
    return 0;
}
