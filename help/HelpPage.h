// The help page format: sections, usage templates, examples, colour schemes, pictures and links, laid
// out in pixels on a page 516 pixels wide inside a view 591 pixels high.
#pragma once
#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

namespace HelpPage {

// Page geometry in pixels.
constexpr int ViewHeight = 591;       // visible height of the page frame
constexpr int PageWidth = 516;
constexpr int BoxLeft = 5;
constexpr int BoxWidth = 501;
constexpr int TitleTop = 5;
constexpr int TitleHeight = 26;
constexpr int SeeAlsoTop = 530;       // See-also label of a short page; the list sits 15 below
constexpr int LinkRowHeight = 17;     // each link adds this to the list's height
constexpr int LinkListBorder = 4;
constexpr int ExampleColumn = 52;     // "@" puts the rest of an example line in this column
constexpr int FrameLeft = 275, TreeWidth = 271;                   // without a scroll bar
constexpr int FrameLeftScrolled = 260, TreeWidthScrolled = 256;   // with one

enum Section { NoSection = -1, Title, Usage, Body, Example, Links, Colour, Picture };

struct ColourScheme {
    QColor page, titleText, titleBack, usageText, usageBack, bodyText, exampleText, exampleBack, linkText;
};

// The colours of a page without a colour section.
ColourScheme DesignColours();
// The scheme of that name ("white", "blue", "green", "red", "purple"); false for any other name.
bool FindColourScheme(const QString &name, ColourScheme &scheme);

struct TextBox {
    int top = 0;
    int height = 0;
    QString text;  // lines joined with "\n"
    QColor textColour, backColour;
    int highlightStart = -1;  // example boxes: selected characters, -1 for none
    int highlightLength = 0;
};

struct SeeAlsoLink {
    QString title;  // MakeTitle of the link's base name
    QString tag;    // the link line as written: a title path
};

struct Layout {
    ColourScheme colours = DesignColours();
    bool titleShown = false;
    QString title;
    bool usageShown = false;
    TextBox usage;
    QList<TextBox> bodies;
    QList<TextBox> examples;
    bool pictureShown = false;
    QImage picture;
    int pictureLeft = BoxLeft;
    int pictureTop = 0;
    bool linksShown = false;
    int seeAlsoTop = SeeAlsoTop;
    int linkListTop = SeeAlsoTop + 15;
    QList<SeeAlsoLink> links;
    int pageHeight = ViewHeight;  // pixels; taller than the view gives a scroll bar
    int scrollMaximum = 0;        // pixels the page can scroll
    bool scrollShown = false;
    int frameLeft = FrameLeft;
    int treeWidth = TreeWidth;
    QString errorText;            // the last picture error; the page is not shown when set
    int linkListHeight() const { return LinkListBorder + LinkRowHeight * int(links.size()); }
};

// What a picture look-up found: the archive could not be reached at all, the entry is not there or
// unreadable, or the picture.
struct PictureFetch {
    bool archiveReachable = false;
    bool found = false;
    QImage image;
};
using PictureLoader = std::function<PictureFetch(const QString &entryPath)>;

// Lays out one page. pageEntry is the page's archive path ("/" separators): its base name serves
// "$self" and the usage templates, its folder holds pictures named without a folder.
Layout LayoutPage(const QString &text, const QString &pageEntry, const PictureLoader &loadPicture);

// "$element", "$action" and "$command" become the usage templates of the page named pageEntry.
QString ExpandUsageLine(const QString &line, const QString &pageEntry);
// Blanks that bring text of that length up to column 52; "" past it.
QString MakeTab(const QString &strLine);
// Aligns the text after "@" at column 52. A line "$start$length" sets the highlight and gives "".
QString FormatExample(const QString &line, int &highlightStart, int &highlightLength);

// Lines of a page's text: CR LF, LF and lone CR all end a line.
QStringList SplitLines(const QString &text);

}
