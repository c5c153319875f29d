// The shipped default preview sheet: one simple 16 × 16 tile per map element, drawn by the element's
// family (sand, walls, gems, creatures, keys, letters, custom elements, ...) from its name.
#include "DefaultSheet.h"

#include "PreviewSheet.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <functional>

namespace DefaultSheet {

namespace {

// The helpers below mix Tile with literal coordinates from 0 to 15, so another tile size would
// mean redrawing their shapes as well.
constexpr int Tile = PreviewSheet::TileSize;
using PreviewSheet::TilesPerRow;

const QColor Black(0, 0, 0);

// Colours of the numbered keys, gates and switches: 1 red, 2 yellow, 3 green, 4 blue, 5 to 8 for
// the later sets.
QColor numbered(int n)
{
    static const QColor colours[] = {QColor(220, 40, 40),  QColor(240, 210, 40), QColor(40, 180, 60),
                                     QColor(50, 90, 230),  QColor(170, 60, 200), QColor(240, 140, 30),
                                     QColor(40, 200, 200), QColor(240, 110, 170)};
    // Numbers below 1 count as 1, so a name without a number (trailingNumber gives 0) becomes red.
    // Above 8 the colours repeat: 9 is red again and 10 yellow.
    return colours[(std::max(n, 1) - 1) % 8];
}

// Reads the digits at the very end of the name, or just before a final "_gray": "key_3" and
// "gate_3_gray" both give 3. With digits elsewhere, or none, the result is 0, which numbered()
// turns into its first colour.
int trailingNumber(const QString &name)
{
    static const QRegularExpression number(QStringLiteral("(\\d+)(?:_gray)?$"));
    const auto m = number.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The direction a name ends with: 0 right, 1 up, 2 left, 3 down, -1 none.
int directionOf(const QString &name)
{
    // The order is fixed by arrow(), which turns its shape by 90 degrees for each step of the
    // index. Only an ending counts, after a dot or an underscore; a word in the middle of the name
    // gives -1.
    static const QStringList words = {QStringLiteral("right"), QStringLiteral("up"), QStringLiteral("left"),
                                      QStringLiteral("down")};
    for (int i = 0; i < 4; ++i)
        if (name.endsWith(u'.' + words[i]) || name.endsWith(u'_' + words[i]))
            return i;
    return -1;
}

// Draws a small triangle at the edge the direction points to, or nothing for -1, so callers can
// pass the result of directionOf() unchecked. It leaves its own brush and no pen in the painter.
void arrow(QPainter &p, int direction, const QColor &colour)
{
    if (direction < 0)
        return;
    static const QPolygon right({QPoint(15, 8), QPoint(11, 5), QPoint(11, 11)});
    QTransform turn;
    // The translations make the tile centre (8, 8) the pivot; without them the triangle would
    // swing out of the tile. The y axis points down, so a negative angle turns counterclockwise:
    // for up, the tip (15, 8) becomes (7, 0) from the centre, then (0, -7), and lands on (8, 1).
    turn.translate(8, 8);
    turn.rotate(-90 * direction);
    turn.translate(-8, -8);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(turn.map(right));
}

void dirt(QPainter &p, const QColor &base)
{
    p.fillRect(0, 0, Tile, Tile, base);
    const QColor speck = base.darker(150);
    // The specks come from fixed arithmetic instead of random numbers, so the tile looks the same
    // on each run. They start at (3, 1), (10, 6) and (2, 11), and the modulus keeps them within 0
    // to 14.
    for (int i = 0; i < 14; ++i)
        p.fillRect((i * 7 + 3) % 15, (i * 5 + 1) % 15, 1, 1, speck);
}

// The darker fill is the mortar, and four rows of bricks, each 3 pixels high, leave one line of it
// above them.
void bricks(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, colour.darker(170));
    for (int row = 0; row < 4; ++row) {
        // Odd rows start at -4 to stagger the joints, so their first brick covers x from -3 to 2
        // and their last 13 to 18. The clip set in DrawSheet cuts these ends; without it the left
        // one would paint over the neighbouring tile already drawn.
        const int shift = (row % 2) * 4;
        for (int x = -shift; x < Tile; x += 8)
            p.fillRect(x + 1, row * 4 + 1, 6, 3, colour);
    }
}

// Light top and left edges and dark bottom and right ones make the plate look raised. The dark
// lines start at 1 so that they leave the light corners alone. door() and the steel letters paint
// on top of this plate.
void steel(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, colour);
    p.setPen(colour.lighter(140));
    p.drawLine(0, 0, 15, 0);
    p.drawLine(0, 0, 0, 15);
    p.setPen(colour.darker(160));
    p.drawLine(15, 1, 15, 15);
    p.drawLine(1, 15, 15, 15);
    for (const QPoint rivet : {QPoint(3, 3), QPoint(12, 3), QPoint(3, 12), QPoint(12, 12)})
        p.fillRect(rivet.x(), rivet.y(), 1, 1, colour.darker(200));
}

void gem(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, Black);
    p.setPen(colour.darker(160));
    p.setBrush(colour);
    p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(14, 8), QPoint(8, 14), QPoint(2, 8)}));
    p.fillRect(6, 5, 2, 2, colour.lighter(170));
}

void ball(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, Black);
    p.setPen(colour.darker(170));
    p.setBrush(colour);
    // The outline adds a pixel to the given size, so the ball spans 1 to 14 and keeps a black
    // margin of one pixel all round.
    p.drawEllipse(1, 1, 13, 13);
    p.fillRect(4, 4, 3, 2, colour.lighter(150));
}

void figure(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, Black);
    // Without a pen drawRect fills exactly the given size, so the body (rows 7 to 11) and the legs
    // (rows 12 to 14) meet without overlapping.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 210, 170));
    p.drawEllipse(5, 1, 6, 6);
    p.setBrush(colour);
    p.drawRect(4, 7, 8, 5);
    p.drawRect(4, 12, 3, 3);
    p.drawRect(9, 12, 3, 3);
}

void critter(QPainter &p, const QColor &colour, int direction)
{
    p.fillRect(0, 0, Tile, Tile, Black);
    p.setPen(colour.darker(170));
    p.setBrush(colour);
    p.drawEllipse(2, 3, 11, 10);
    p.fillRect(5, 6, 2, 2, Qt::white);
    p.fillRect(9, 6, 2, 2, Qt::white);
    // The arrow comes last because its inner end lies on the body. Creatures whose names end with
    // no direction get none.
    arrow(p, direction, Qt::white);
}

void key(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, Black);
    p.setPen(QPen(colour, 2));
    // Keeps the bow of the key a hollow ring, whatever brush the painter holds.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(2, 5, 5, 5);
    p.drawLine(7, 8, 14, 8);
    p.drawLine(12, 8, 12, 11);
}

// A gray gate ignores its colour, so gray gates of different numbers look the same on the sheet.
void gate(QPainter &p, const QColor &colour, bool gray)
{
    p.fillRect(0, 0, Tile, Tile, gray ? QColor(110, 110, 110) : colour.darker(140));
    p.fillRect(2, 2, 12, 12, gray ? QColor(150, 150, 150) : colour);
    p.fillRect(6, 5, 4, 4, Black);
    p.fillRect(7, 9, 2, 3, Black);
}

void door(QPainter &p, bool open)
{
    steel(p, QColor(120, 120, 130));
    p.fillRect(3, 2, 10, 13, open ? QColor(40, 220, 80) : QColor(60, 60, 60));
    if (open)
        p.fillRect(5, 4, 6, 11, Black);
}

void letter(QPainter &p, const QString &text, const QColor &background, const QColor &ink)
{
    // A transparent background paints nothing here, which lets the steel letters keep the plate
    // drawn before. An empty text leaves just the background.
    p.fillRect(0, 0, Tile, Tile, background);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // A size in pixels fits the tile at any screen resolution, and without antialiasing the
    // strokes keep the plain ink colour.
    font.setPixelSize(13);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(0, 0, Tile, Tile), Qt::AlignCenter, text);
}

// The character of a char_... or steel_char_... element.
QString characterOf(const QString &suffix)
{
    static const QHash<QString, QString> names = {
        {QStringLiteral("space"), QStringLiteral(" ")},       {QStringLiteral("exclam"), QStringLiteral("!")},
        {QStringLiteral("quotedbl"), QStringLiteral("\"")},   {QStringLiteral("numbersign"), QStringLiteral("#")},
        {QStringLiteral("dollar"), QStringLiteral("$")},      {QStringLiteral("percent"), QStringLiteral("%")},
        {QStringLiteral("ampersand"), QStringLiteral("&")},   {QStringLiteral("apostrophe"), QStringLiteral("'")},
        {QStringLiteral("parenleft"), QStringLiteral("(")},   {QStringLiteral("parenright"), QStringLiteral(")")},
        {QStringLiteral("asterisk"), QStringLiteral("*")},    {QStringLiteral("plus"), QStringLiteral("+")},
        {QStringLiteral("comma"), QStringLiteral(",")},       {QStringLiteral("minus"), QStringLiteral("-")},
        {QStringLiteral("period"), QStringLiteral(".")},      {QStringLiteral("slash"), QStringLiteral("/")},
        {QStringLiteral("colon"), QStringLiteral(":")},       {QStringLiteral("semicolon"), QStringLiteral(";")},
        {QStringLiteral("less"), QStringLiteral("<")},        {QStringLiteral("equal"), QStringLiteral("=")},
        {QStringLiteral("greater"), QStringLiteral(">")},     {QStringLiteral("question"), QStringLiteral("?")},
        {QStringLiteral("at"), QStringLiteral("@")},          {QStringLiteral("bracketleft"), QStringLiteral("[")},
        {QStringLiteral("backslash"), QStringLiteral("\\")},  {QStringLiteral("bracketright"), QStringLiteral("]")},
        {QStringLiteral("asciicircum"), QStringLiteral("^")}, {QStringLiteral("underscore"), QStringLiteral("_")},
        {QStringLiteral("copyright"), QStringLiteral("\u00a9")}, {QStringLiteral("aumlaut"), QStringLiteral("\u00c4")},
        {QStringLiteral("oumlaut"), QStringLiteral("\u00d6")}, {QStringLiteral("uumlaut"), QStringLiteral("\u00dc")},
        {QStringLiteral("degree"), QStringLiteral("\u00b0")}, {QStringLiteral("trademark"), QStringLiteral("T")},
        {QStringLiteral("cursor"), QStringLiteral("_")},      {QStringLiteral("button"), QStringLiteral("o")},
        {QStringLiteral("up"), QStringLiteral("\u2191")},     {QStringLiteral("down"), QStringLiteral("\u2193")}};
    // One-character suffixes are the letters and digits themselves: "a" is shown as "A", "7" stays
    // "7". The table is only asked for longer ones.
    if (suffix.size() == 1)
        return suffix.toUpper();
    // An unknown suffix gives a null string, and letter() then draws a tile without a character.
    return names.value(suffix);
}

// A numbered element of a large set (custom, group): a colour of its own and a mark.
void numberedSet(QPainter &p, int n, int count, const QString &mark)
{
    // Integer division comes first, then the factor 7 spreads neighbours round the colour wheel:
    // of 256, numbers 1 and 2 get hues 7 and 14; of 32, they get 77 and 154. As 7 and 360 share no
    // factor, each number from 1 to count has its own hue. The mark is the same for the whole set,
    // so only the colour tells its members apart.
    const QColor colour = QColor::fromHsv((n * 360 / count * 7) % 360, 150, 210);
    p.fillRect(0, 0, Tile, Tile, colour.darker(200));
    p.fillRect(1, 1, 14, 14, colour);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(11);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, Tile, Tile), Qt::AlignCenter, mark);
}

void plain(QPainter &p, const QColor &colour)
{
    p.fillRect(0, 0, Tile, Tile, colour.darker(160));
    p.fillRect(2, 2, 12, 12, colour);
}

// A family of elements and how to draw it. The drawer gets the full name, from which it reads the
// number, direction or variant, and a painter whose origin is the tile's top left corner. Pixels
// it leaves alone stay black from the sheet's first fill.
struct Rule {
    QRegularExpression pattern;
    std::function<void(QPainter &, const QString &)> draw;
};

// The patterns are searched for anywhere in the name, so one that must match the start or the
// whole needs its own ^ and $.
QRegularExpression re(const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern));
}

// First match wins, so the narrower families come first.
const QList<Rule> &rules()
{
    // Built on the first call and then shared, so the patterns are not set up again for every
    // tile. The order decides: "steel_char_a" also matches "steel", "magic_wall" also matches
    // "wall", and an open exit also matches "exit". A new rule has to stand before any broader one
    // that would take its names. The numbers given to mid() are prefix lengths: 11 for
    // "steel_char_", 5 for "char_".
    static const QList<Rule> table = {
        {re("^(empty_space.*|sp_empty_space|mm_empty_space|df_empty_space|bdx_empty_space)$"),
         [](QPainter &p, const QString &) { p.fillRect(0, 0, Tile, Tile, Black); }},
        {re("^steel_char_(.+)$"),
         [](QPainter &p, const QString &n) { steel(p, QColor(110, 120, 140)); letter(p, characterOf(n.mid(11)), Qt::transparent, Qt::white); }},
        {re("^char_(.+)$"),
         [](QPainter &p, const QString &n) { letter(p, characterOf(n.mid(5)), QColor(30, 30, 60), QColor(255, 255, 120)); }},
        {re("^custom_(\\d+)$"),
         [](QPainter &p, const QString &n) { numberedSet(p, trailingNumber(n), 256, QStringLiteral("C")); }},
        {re("^group_(\\d+)$"),
         [](QPainter &p, const QString &n) { numberedSet(p, trailingNumber(n), 32, QStringLiteral("G")); }},
        {re("^envelope_\\d$|^mm_envelope"),
         [](QPainter &p, const QString &) { p.fillRect(0, 0, Tile, Tile, Black); p.fillRect(1, 4, 14, 9, QColor(240, 230, 200));
                                            p.setPen(QColor(120, 100, 60)); p.drawLine(1, 4, 8, 9); p.drawLine(14, 4, 8, 9); }},
        {re("^player_\\d$"), [](QPainter &p, const QString &n) { figure(p, numbered(trailingNumber(n))); }},
        {re("^sp_murphy$"), [](QPainter &p, const QString &) { ball(p, QColor(230, 40, 40)); }},
        {re("^(em_|emc_|dc_)?key_\\d|^dc_key|^mm_key"),
         [](QPainter &p, const QString &n) { key(p, n.contains(QStringLiteral("white")) ? QColor(240, 240, 240) : numbered(trailingNumber(n))); }},
        {re("^(em_|emc_|dc_)?gate_"),
         [](QPainter &p, const QString &n) { gate(p, n.contains(QStringLiteral("white")) ? QColor(240, 240, 240) : numbered(trailingNumber(n)),
                                                  n.contains(QStringLiteral("gray"))); }},
        {re("exit_open|exit_opening"), [](QPainter &p, const QString &) { door(p, true); }},
        {re("exit"), [](QPainter &p, const QString &) { door(p, false); }},
        {re("^(sand|bdx_sand.*|bdx_grass.*|emc_grass|emc_fake_grass)$"),
         [](QPainter &p, const QString &n) { dirt(p, n.contains(QStringLiteral("grass")) ? QColor(70, 150, 50) : QColor(170, 110, 50)); }},
        {re("^(invisible_sand|sp_base|sp_buggy_base)$"), [](QPainter &p, const QString &) { dirt(p, QColor(120, 90, 60)); }},
        {re("quicksand"), [](QPainter &p, const QString &) { dirt(p, QColor(200, 170, 90)); }},
        {re("steel|^sp_hardware|^sp_chip|^emc_steelwall"),
         [](QPainter &p, const QString &n) { steel(p, n.startsWith(QStringLiteral("invisible")) ? QColor(50, 50, 60) : QColor(120, 130, 150)); }},
        {re("^(rock|bd_rock|sp_zonk|emc_spring_bumper|mm_gray_ball)$"), [](QPainter &p, const QString &) { ball(p, QColor(150, 140, 130)); }},
        {re("^(wall_)?(emerald|bd_diamond|emerald_yellow|emerald_red|emerald_purple|diamond|pearl|crystal|sp_infotron)$"),
         [](QPainter &p, const QString &n) {
             QColor colour(40, 200, 80);
             // "bd_diamond" is tested here, before the ending "diamond" further down, which would
             // make it pale blue. A plain emerald matches no branch and keeps the green.
             if (n.contains(QStringLiteral("yellow")) || n.contains(QStringLiteral("bd_diamond"))) colour = QColor(240, 220, 60);
             else if (n.contains(QStringLiteral("red"))) colour = QColor(230, 50, 50);
             else if (n.contains(QStringLiteral("purple"))) colour = QColor(180, 70, 220);
             else if (n.endsWith(QStringLiteral("diamond")) || n.contains(QStringLiteral("crystal"))) colour = QColor(200, 240, 255);
             else if (n.contains(QStringLiteral("pearl"))) colour = QColor(240, 230, 230);
             else if (n.contains(QStringLiteral("infotron"))) colour = QColor(220, 60, 200);
             // The wall_ names are gems set in brick: a small disc of the gem's colour on the
             // wall. They reach this rule only because it stands before the general wall rule.
             if (n.startsWith(QStringLiteral("wall_"))) { bricks(p, QColor(170, 80, 60)); p.setPen(Qt::NoPen); p.setBrush(colour); p.drawEllipse(5, 5, 6, 6); }
             else gem(p, colour); }},
        {re("acid"), [](QPainter &p, const QString &) { p.fillRect(0, 0, Tile, Tile, Black); p.fillRect(0, 6, Tile, 10, QColor(90, 230, 60)); }},
        {re("amoeba|biomaze|game_of_life"), [](QPainter &p, const QString &) { p.fillRect(0, 0, Tile, Tile, Black); p.setPen(Qt::NoPen);
                                                                               p.setBrush(QColor(60, 170, 90)); p.drawEllipse(1, 2, 14, 12); }},
        {re("magic_wall"), [](QPainter &p, const QString &) { bricks(p, QColor(150, 90, 200)); }},
        {re("wall|^sp_terminal|stoneblock"), [](QPainter &p, const QString &) { bricks(p, QColor(170, 80, 60)); }},
        {re("^(bug|bd_butterfly|sp_electron)"), [](QPainter &p, const QString &n) { critter(p, QColor(80, 120, 240), directionOf(n)); }},
        {re("^(spaceship|bd_firefly|sp_sniksnak)"), [](QPainter &p, const QString &n) { critter(p, QColor(230, 70, 50), directionOf(n)); }},
        {re("^(dark_)?yamyam"), [](QPainter &p, const QString &n) { critter(p, n.startsWith(u'd') ? QColor(90, 60, 140) : QColor(80, 200, 80), directionOf(n)); }},
        {re("^(pacman|mm_pacman)"), [](QPainter &p, const QString &n) { critter(p, QColor(250, 220, 40), directionOf(n)); }},
        {re("^(mole|pig|dragon|robot$|emc_android|penguin|satellite)"),
         [](QPainter &p, const QString &n) { critter(p, n.startsWith(QStringLiteral("penguin")) ? QColor(230, 230, 240) : QColor(190, 140, 90), directionOf(n)); }},
        {re("dynamite|bomb|landmine|^sp_disk"),
         [](QPainter &p, const QString &n) {
             // Of the disks, yellow takes colour 2, red 1 and the others 6, orange. Bombs and
             // landmines are dark balls.
             if (n.contains(QStringLiteral("dynamite"))) { p.fillRect(0, 0, Tile, Tile, Black); p.fillRect(6, 3, 4, 11, QColor(220, 40, 40)); p.fillRect(7, 1, 2, 2, QColor(250, 220, 60)); }
             else ball(p, n.contains(QStringLiteral("disk")) ? numbered(n.contains(QStringLiteral("yellow")) ? 2 : n.contains(QStringLiteral("red")) ? 1 : 6) : QColor(60, 60, 70)); }},
        {re("lamp|lightbulb|light_switch"), [](QPainter &p, const QString &n) { ball(p, n.contains(QStringLiteral("active")) ? QColor(255, 250, 150) : QColor(150, 150, 90)); }},
        {re("^sokoban"), [](QPainter &p, const QString &n) {
             p.fillRect(0, 0, Tile, Tile, n.contains(QStringLiteral("field")) ? QColor(60, 60, 60) : Black);
             // The crate is the default for this family: it is left out only when the name
             // contains "empty" or "player".
             if (!n.contains(QStringLiteral("empty")) && !n.contains(QStringLiteral("player"))) { p.fillRect(2, 2, 12, 12, QColor(180, 130, 60)); p.setPen(QColor(110, 70, 30)); p.drawLine(2, 2, 13, 13); p.drawLine(13, 2, 2, 13); }
             if (n.contains(QStringLiteral("player"))) figure(p, numbered(1)); }},
        {re("conveyor_belt_(\\d)"), [](QPainter &p, const QString &n) {
             // "conveyor_belt_" has 14 characters, so position 14 holds the belt's number:
             // "conveyor_belt_2_left" gives 2, yellow. trailingNumber() would give 0 here because
             // the number is not at the end. Belt switches land in this rule too, as it comes
             // before the one for switches.
             const QColor colour = numbered(n.mid(14, 1).toInt());
             p.fillRect(0, 0, Tile, Tile, QColor(50, 50, 50));
             for (int x = 0; x < Tile; x += 4) p.fillRect(x, 5, 2, 6, colour); }},
        {re("switch|wheel"), [](QPainter &p, const QString &n) { plain(p, QColor(90, 90, 110)); p.fillRect(6, 4, 4, 8, n.contains(QStringLiteral("active")) ? QColor(80, 240, 80) : QColor(230, 60, 60)); }},
        {re("^sp_(gravity_)?(on_|off_)?port"), [](QPainter &p, const QString &n) { plain(p, QColor(70, 70, 90)); arrow(p, directionOf(n), QColor(250, 200, 60)); }},
        {re("^(mm|df)_"), [](QPainter &p, const QString &n) {
             // Takes the mm_ and df_ names that no earlier rule claimed; keys, envelopes, walls
             // and the pacman of these sets are already drawn by then.
             plain(p, QColor(60, 140, 170));
             p.setPen(QPen(QColor(220, 250, 255), 2));
             p.drawLine(3, 12, 12, 3);
             arrow(p, directionOf(n), Qt::white); }},
        {re("^(unused|unknown|internal|dx_unknown)"), [](QPainter &p, const QString &) { plain(p, QColor(50, 50, 50)); }},
    };
    return table;
}

}

// The position of a name in the list is its element code, and TileOrigin turns the code into a
// place on the sheet, so the list must be in code order without gaps. Each tile is drawn by the
// first rule that matches its name.
QImage DrawSheet(const QStringList &names)
{
    // Rounds up, so a single name beyond a full row adds a whole row. An empty list still gets one
    // black row, because an image of height 0 would be null and could not be painted on.
    const int rows = int((names.size() + TilesPerRow - 1) / TilesPerRow);
    QImage sheet(TilesPerRow * Tile, std::max(rows, 1) * Tile, QImage::Format_RGB32);
    sheet.fill(Black);
    QPainter painter(&sheet);
    for (int code = 0; code < names.size(); ++code) {
        const QString &name = names[code];
        // Drawers leave their pen, brush and font behind, and the translation and clip would add
        // up from tile to tile. Saving here and restoring at the end gives each tile a fresh
        // painter.
        painter.save();
        painter.translate(PreviewSheet::TileOrigin(code));
        // Set after the translation, so the rectangle is in the tile's own coordinates.
        painter.setClipRect(0, 0, Tile, Tile);
        bool drawn = false;
        for (const Rule &rule : rules()) {
            if (rule.pattern.match(name).hasMatch()) {
                rule.draw(painter, name);
                drawn = true;
                break;
            }
        }
        // The remainder gives a hue from 0 to 359, so a name that no rule knows still gets a
        // visible tile. Two such names can share a colour.
        if (!drawn) {
            // Anything else: a plain tile of a colour that its name chooses.
            plain(painter, QColor::fromHsv(int(qHash(name) % 360), 90, 170));
        }
        painter.restore();
    }
    return sheet;
}

}
