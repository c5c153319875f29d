// Layout of a help page from its sections, in the pixels of the page view.
#include "HelpPage.h"

#include "Module1.h"
#include "TextFunctions.h"

#include <cmath>

namespace HelpPage {

namespace {

// The first height is that of a box with one line, the line height is added for each further line,
// and the gap separates the box from what follows. Three usage lines make 13 + 16 + 16 = 45
// pixels, and the next part starts 30 below.
constexpr int UsageFirstHeight = 13, UsageLineHeight = 16, UsageGap = 30;
constexpr int BodyFirstHeight = 16, BodyLineHeight = 13;
constexpr int ExampleFirstHeight = 21, ExampleLineHeight = 15;
constexpr int BoxGap = 5, TitleGap = 15, LinkGap = 4;

// Only the first three characters count, in either case, so "{Body}" and "{bo" are the same
// header. The index in the table is cast to Section, so the table must keep the order of that
// enum.
Section headerSection(const QString &line)
{
    static const char *const headers[] = {"{ti", "{us", "{bo", "{ex", "{li", "{co", "{pi"};
    const QString start = line.left(3).toLower();
    for (int i = 0; i < 7; ++i)
        if (start == QLatin1String(headers[i]))
            return Section(i);
    return NoSection;
}

bool isBlank(const QString &line)
{
    return line.trimmed().isEmpty();
}

QColor rgb(int r, int g, int b)
{
    return QColor(r, g, b);
}

// Rounds halves to the even neighbour, as the page's centring does.
int roundHalfEven(double value)
{
    return int(std::nearbyint(value));
}

// Works through the page line by line with three pieces of state: the current section, whether
// that section has had its first content yet, and m_y, where the next part goes. Each section
// method places its content from m_y and then moves it on, so the order of lines in the page text
// decides the layout.
class PageBuilder {
public:
    PageBuilder(const QString &pageEntry, const PictureLoader &loader) : m_entry(pageEntry), m_loader(loader) {}

    void addLine(const QString &line)
    {
        const Section header = headerSection(line);
        // A repeated header also resets m_started, which is how a second body or example section
        // gets a box of its own.
        if (header != NoSection) {
            m_section = header;
            m_started = false;
        }
        // Header lines carry no content. A line with an unknown header is dropped as well, and the
        // section before it goes on.
        if (line.startsWith(u'{'))
            return;
        switch (m_section) {
        case Title: title(line); break;
        case Usage: usage(line); break;
        case Body: body(line); break;
        case Example: example(line); break;
        case Links: link(line); break;
        case Colour: colour(line); break;
        case Picture: picture(line); break;
        case NoSection: break;  // text before the first section header is no part of the page
        }
    }

    Layout finish()
    {
        if (m_y > ViewHeight)
            m_layout.pageHeight = m_y;
        // The scroll range is just the part that doesn't fit: a page 100 pixels taller than the
        // view gets a maximum of 100. Frame and tree take their scrolled measures only in that
        // case.
        if (m_layout.pageHeight > ViewHeight) {
            m_layout.scrollMaximum = m_layout.pageHeight - ViewHeight;
            m_layout.scrollShown = true;
            m_layout.frameLeft = FrameLeftScrolled;
            m_layout.treeWidth = TreeWidthScrolled;
        }
        return m_layout;
    }

private:
    void title(const QString &line)
    {
        if (isBlank(line))
            return;
        // "$self" must be the whole line, in any case; the title then comes from the page's own
        // entry name.
        m_layout.title = line.compare(QLatin1String("$self"), Qt::CaseInsensitive) == 0
                             ? TextFunctions::ProperCase(Module1::GetBaseName(m_entry))
                             : line;
        m_layout.titleShown = true;
        m_started = true;
        m_y += TitleHeight + TitleGap;
    }

    void usage(const QString &line)
    {
        if (isBlank(line))
            return;
        const QString text = line.startsWith(u'$') ? ExpandUsageLine(line, m_entry) : line;
        TextBox &box = m_layout.usage;
        if (!m_started) {
            box.top = m_y;
            box.text = text;
            box.height = UsageFirstHeight;
            m_layout.usageShown = true;
            m_started = true;
        } else {
            box.text += u'\n' + text;
            box.height += UsageLineHeight;
        }
        // Worked out afresh from the box's top instead of being added to, so the gap counts once
        // however many lines come. From top 40, one line gives 40 + 13 + 30 = 83 and a second
        // gives 40 + 29 + 30 = 99.
        m_y = box.top + box.height + UsageGap;
    }

    // Blank lines count in the body: they are its paragraph breaks.
    void body(const QString &line)
    {
        // m_started is what makes last() valid below: it is set in this section only after a box
        // has been appended.
        if (!m_started) {
            m_layout.bodies.append(newBox(BodyFirstHeight, line, m_bodyColours));
            m_started = true;
        } else {
            TextBox &box = m_layout.bodies.last();
            box.text += u'\n' + line;
            box.height += BodyLineHeight;
        }
        const TextBox &box = m_layout.bodies.last();
        m_y = box.top + box.height + BoxGap;
    }

    void example(const QString &rawLine)
    {
        if (isBlank(rawLine))
            return;
        // This may change the stored highlight even when it returns an empty line, so both results
        // have to be looked at.
        const QString line = FormatExample(rawLine, m_highlightStart, m_highlightLength);
        if (!m_started) {
            if (line.isEmpty())
                return;  // a highlight line before any text only stores the highlight
            m_layout.examples.append(newBox(ExampleFirstHeight, line, m_exampleColours));
            m_started = true;
            const TextBox &box = m_layout.examples.last();
            m_y = box.top + box.height + BoxGap;
            return;
        }
        TextBox &box = m_layout.examples.last();
        if (!line.isEmpty()) {
            box.text += u'\n' + line;
            box.height += ExampleLineHeight;
        }
        // A start of -1 means that no highlight has been read yet. A highlight line arrives here
        // as an empty line, so it marks the box without adding text or height.
        if (m_highlightStart > -1) {
            box.highlightStart = m_highlightStart;
            box.highlightLength = m_highlightLength;
        }
        if (!line.isEmpty())
            m_y = box.top + box.height + BoxGap;
    }

    void link(const QString &line)
    {
        if (isBlank(line))
            return;
        if (!m_started) {
            // The list never starts above SeeAlsoTop; on a longer page it moves down to where the
            // content ends.
            m_layout.seeAlsoTop = m_y > SeeAlsoTop ? m_y : SeeAlsoTop;
            m_layout.linkListTop = m_layout.seeAlsoTop + 15;
            m_layout.links.clear();
            m_layout.linksShown = true;
            m_started = true;
        }
        addSeeAlso(line);
        m_y = m_layout.linkListTop + m_layout.linkListHeight() + LinkGap;
    }

    void addSeeAlso(const QString &line)
    {
        // The first value is the readable title made from the base name, the second the entry as
        // written in the page, without outer blanks.
        m_layout.links.append({Module1::MakeTitle(Module1::GetBaseName(line.trimmed())), line.trimmed()});
    }

    // The first name sets the scheme, which reaches the boxes that come after it. Each further line
    // joins the See-also list without moving the layout on: it shows where the list is shown, and a
    // links section that starts later empties the list first.
    void colour(const QString &line)
    {
        if (isBlank(line))
            return;
        if (m_started) {
            addSeeAlso(line);
            return;
        }
        // Set before the lookup, so an unknown name also uses up the section's one chance to set a
        // scheme, and the lines after it become links.
        m_started = true;
        ColourScheme scheme;
        if (!FindColourScheme(line.trimmed().toLower(), scheme))
            return;
        m_layout.colours = scheme;
        m_bodyColours = {scheme.bodyText, scheme.page};
        m_exampleColours = {scheme.exampleText, scheme.exampleBack};
    }

    void picture(const QString &line)
    {
        if (isBlank(line) || m_started)
            return;
        QString name = line.trimmed();
        name.replace(u'\\', u'/');
        QString prefix;
        // A bare name is looked for in the page's own folder: "x.png" on page "a/b/page.txt"
        // becomes "a/b/x.png". A name with a slash is passed on as it stands.
        if (!name.contains(u'/')) {
            const qsizetype cut = m_entry.lastIndexOf(u'/');
            if (cut >= 0)
                prefix = m_entry.left(cut + 1);
        }
        bool centre = false;
        // A caret at the start of the file name asks for centring. It must go before the name
        // reaches the loader, and remove() takes out every caret in the path.
        if (Module1::GetFileName(name).startsWith(u'^')) {
            name.remove(u'^');
            centre = true;
        }
        const QString fileName = Module1::GetFileName(name);
        const PictureFetch fetch = m_loader ? m_loader(prefix + name) : PictureFetch{};
        // Leaves m_started false, so the next line of the section is tried as a picture again.
        // Once the archive has answered, further lines are ignored.
        if (!fetch.archiveReachable) {
            m_layout.errorText = QStringLiteral("Can't find the image: \n") + line;
            return;
        }
        m_layout.pictureShown = true;
        m_started = true;
        m_layout.pictureTop = m_y;
        if (fetch.found && !fetch.image.isNull())
            m_layout.picture = fetch.image;
        else
            m_layout.errorText = QStringLiteral("Couldn't unpack the image: ") + fileName;
        // Halves go to the even pixel: 50.5 becomes 50 and 51.5 becomes 52. A picture that is
        // still null measures 0 by 0, so the layout then moves on by BoxGap alone.
        m_layout.pictureLeft = centre ? roundHalfEven(PageWidth / 2.0 - m_layout.picture.width() / 2.0) : BoxLeft;
        m_y = m_layout.pictureTop + m_layout.picture.height() + BoxGap;
    }

    struct BoxColours {
        QColor text, back;
    };

    // Places the box at m_y but doesn't move m_y on; the caller does that once the box has its
    // height.
    TextBox newBox(int height, const QString &text, const BoxColours &colours)
    {
        TextBox box;
        box.top = m_y;
        box.height = height;
        box.text = text;
        box.textColour = colours.text;
        box.backColour = colours.back;
        return box;
    }

    QString m_entry;
    PictureLoader m_loader;
    Layout m_layout;
    // Boxes use the design colours until a colour section names a known scheme.
    BoxColours m_bodyColours{DesignColours().bodyText, DesignColours().page};
    BoxColours m_exampleColours{DesignColours().exampleText, DesignColours().exampleBack};
    Section m_section = NoSection;
    bool m_started = false;
    int m_y = 0;
    int m_highlightStart = -1;
    int m_highlightLength = 0;
};

}

ColourScheme DesignColours()
{
    return {rgb(255, 255, 255), rgb(0, 0, 0), rgb(224, 224, 224), rgb(0, 0, 0), rgb(255, 255, 255),
            rgb(0, 0, 0),       rgb(0, 0, 0), rgb(255, 255, 255), rgb(0, 0, 0)};
}

// The match is exact and the table is in lower case, so the caller lowers the name first. An
// unknown name leaves scheme untouched.
bool FindColourScheme(const QString &name, ColourScheme &scheme)
{
    // page, title text, title back, usage text, usage back, body text, example text, example back, link
    struct Row {
        const char *name;
        ColourScheme colours;
    };
    static const Row rows[] = {
        {"white", {rgb(220, 220, 220), rgb(30, 30, 30), rgb(190, 190, 190), rgb(0, 0, 0), rgb(240, 240, 240),
                   rgb(0, 0, 0), rgb(50, 50, 50), rgb(255, 255, 255), rgb(90, 90, 90)}},
        {"blue", {rgb(224, 224, 255), rgb(0, 0, 255), rgb(190, 190, 255), rgb(0, 0, 0), rgb(240, 240, 255),
                  rgb(0, 0, 0), rgb(0, 0, 90), rgb(245, 245, 255), rgb(50, 50, 255)}},
        {"green", {rgb(210, 255, 210), rgb(0, 100, 0), rgb(150, 255, 150), rgb(0, 0, 0), rgb(240, 255, 240),
                   rgb(0, 0, 0), rgb(0, 90, 0), rgb(245, 255, 245), rgb(0, 100, 0)}},
        {"red", {rgb(255, 230, 230), rgb(200, 0, 0), rgb(255, 208, 208), rgb(0, 0, 0), rgb(255, 245, 245),
                 rgb(0, 0, 0), rgb(90, 0, 0), rgb(250, 255, 250), rgb(180, 0, 0)}},
        {"purple", {rgb(255, 224, 255), rgb(112, 32, 112), rgb(255, 192, 255), rgb(0, 0, 0), rgb(255, 213, 255),
                    rgb(0, 0, 0), rgb(90, 0, 0), rgb(250, 255, 250), rgb(110, 0, 110)}},
    };
    for (const Row &row : rows)
        if (name == QLatin1String(row.name)) {
            scheme = row.colours;
            return true;
        }
    return false;
}

// The word must be the whole line: "$action" on a page with base name jump gives
// "(Element).jump.(Command):  (Value)". Other lines come back unchanged.
QString ExpandUsageLine(const QString &line, const QString &pageEntry)
{
    const QString name = Module1::GetBaseName(pageEntry);
    const QString word = line.toLower();
    if (word == QLatin1String("$element"))
        return name + QStringLiteral(".[Action].(Command):  (Value)");
    if (word == QLatin1String("$action"))
        return QStringLiteral("(Element).") + name + QStringLiteral(".(Command):  (Value)");
    if (word == QLatin1String("$command"))
        return QStringLiteral("(Element).[Action].") + name + QStringLiteral(":  (Value)");
    return line;
}

// Text that already reaches ExampleColumn gets no padding, so what follows joins it directly.
QString MakeTab(const QString &strLine)
{
    const qsizetype blanks = ExampleColumn - strLine.size();
    return blanks > 0 ? QString(blanks, u' ') : QString();
}

QString FormatExample(const QString &line, int &highlightStart, int &highlightLength)
{
    if (line.startsWith(u'$')) {
        const QStringList parts = line.split(u'$');
        bool startOk = false, lengthOk = false;
        // "$5$3" splits into an empty part, "5" and "3", hence the indexes 1 and 2. value() gives
        // an empty string for a missing part, which fails to convert.
        const double start = parts.value(1).trimmed().toDouble(&startOk);
        const double length = parts.value(2).trimmed().toDouble(&lengthOk);
        // A highlight line without its two numbers marks nothing.
        if (startOk && lengthOk && start >= 1 && length >= 0 && start < 32768 && length < 32768) {
            // Pages count characters from 1, the box from 0: "$5$3" gives start 4 and length 3.
            // Rejected numbers leave the earlier highlight in place.
            highlightStart = roundHalfEven(start) - 1;
            highlightLength = roundHalfEven(length);
        }
        return QString();
    }
    const qsizetype at = line.indexOf(u'@');
    if (at < 0)
        return line;
    QString result = line;
    // The length passed includes the @ itself, so in "abc@x" four characters are counted and x
    // lands as character number ExampleColumn, counted from 1. Further @ signs in the line get the
    // same padding as the first.
    result.replace(u'@', MakeTab(line.left(at + 1)));
    return result;
}

QStringList SplitLines(const QString &text)
{
    QString normal = text;
    // The pairs must go first, or each would turn into two line ends and add a blank line to the
    // body.
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    QStringList lines = normal.split(u'\n');
    // Only the empty piece after a final line end is dropped: "a\n" gives one line, "a\n\n" keeps
    // its blank second line, and empty text gives none.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each call has a builder of its own, so no section, colour or highlight carries over from one
// page to the next. finish() comes last because the scroll measures depend on the final m_y.
Layout LayoutPage(const QString &text, const QString &pageEntry, const PictureLoader &loadPicture)
{
    PageBuilder builder(pageEntry, loadPicture);
    for (const QString &line : SplitLines(text))
        builder.addLine(line);
    return builder.finish();
}

}
