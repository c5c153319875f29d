// The message catalogue: every box that Quarlind shows, by number.
#include "MessageCatalogue.h"

#include "ProcessState.h"
#include "SoftAssert.h"
#include "a__Variables.h"

#include <map>

// Turns a message number into a filled-in box and hands back the text of the button chosen.
// ShowMessage looks the number up in a fixed table, puts the caller's two texts into the title and
// body, names the button that Return answers, and passes everything on in the MessageBoxFields
// that the caller supplies. PresentMessage then calls the hook in the process state, or answers
// with an empty result when none is set. Those fields carry the data both ways: the box's contents
// go in, and the result is read from them afterwards.
const std::vector<CatalogueEntry> &MessageCatalogue()
{
    // Built on the first call and kept until the program ends, so references and entry pointers
    // handed out stay valid. A row holds number, title, text, buttons, colour, icon and group.
    // Underscores part the buttons, so a label can't contain one. The last column is an index into
    // NagFlags, or -1 for a box that can't be muted. Callers get the button's label as their
    // answer, so rewording a label also changes what they have to compare with.
    static const std::vector<CatalogueEntry> entries = {
    {200, "BASIC Error In Line {B}", "{A}", "OK", "bro", 12, -1},
    {201, "Step Mode", "Line: {B}^^{A}", "Next Step_Continue_Break", "bro", 12, -1},
    {999, "Welcome", "Welcome To Quarlind.^^No Help at the moment! Just set your RND path (in options) and it should be ok!^^Cheers!", "OK_Read Help_Options_Don't Show This Again", "bro", 8, -1},
    {1, "No Selection Error", "You need to highlight an element (or element & action) first.^^For example, select:  yamyam.moving.right", "OK", "blu", 6, 3},
    {2, "Missing Files", "Missing an important file:-^^{A}", "OK", "red", 4, -1},
    {4, "Missing Files", "The Help files are missing.", "OK", "red", 4, -1},
    {6, "Recent List Error", "Can't find the file:-^^{A}^^You may of renamed,moved,deleted or zipped it.", "OK", "whi", 9, 4},
    {7, "Project Error", "You need at least two open files to make a project.^Add some tabs and load some files into them first.", "OK", "whi", 1, 4},
    {8, "Unsaved Changes", "This file has changed. Are you sure you want to close it?", "OK_Cancel", "whi", 2, 0},
    {9, "File Already Exists", "File already exists. Do you want to overwrite it?", "Overwrite_Cancel", "whi", 2, 1},
    {10, "RND Not Located", "The path for Rocks'n'Diamonds has not been set (or has been changed).^Please goto options and correct this", "OK", "gre", 10, -1},
    {15, "Unsaved Changes", "All open files must be closed when loading a project.^Some of your files have unsaved changes, do you want to continue?", "Close All_Cancel", "whi", 2, 0},
    {16, "Project Missing A File", "The file {A} ,no longer exists.^You must of moved,deleted,renamed or zipped it.", "OK", "whi", 3, 4},
    {17, "Unsaved Changes", "Some files have unsaved changes. Do you still want to close all the tabs?", "Close All_Cancel", "whi", 2, 0},
    {18, "Missing Project", "The project {A} no longer exists.", "OK", "whi", 3, 4},
    {19, "No Selection", "Please select an element, element + action or element,action + direction", "OK", "blu", 1, 3},
    {21, "Not RND!", "The EXE you selected doesn't appear to be Rocks'n'Diamonds!", "OK", "gre", 10, -1},
    {23, "Missing Levels Folder", "Could not locate the Levels folder in your Rocks'n'Diamonds path.^^Are you sure this is the right location?", "OK", "gre", 10, -1},
    {27, "Missing Default Images", "Can't find the default RnDs image: {A}", "OK", "pur", 7, -1},
    {28, "Missing RND Folders", "Could not locate the {A} folder in your Rocks'n'Diamonds path.^^Are you sure this is the right location?", "OK", "gre", 10, -1},
    {29, "Sub Commands Can't Have Graphic Commands", "You can't add\\edit to the sub commands: EDITOR or PREVIEW from here.^To add and remove these you must position the cursor on the main element and try again.^^You may edit CRUMBLED though (because it uses frames,delay etc)", "OK", "blu", 6, 3},
    {30, "No Selection", "You need to select a whole element block to Fast Launch.", "OK", "blu", 6, 3},
    {31, "No Header in conf file", "There is no header infomaion in this graphicinfo!^^Make sure 'name:' and 'sort_priority:' are near the top of the file.", "OK", "blu", 6, -1},
    {33, "No Error Log Found!", "There where no errors found in the last Rocks'n'Diamonds session.^^Aren't you lucky!", "OK", "yel", 8, -1},
    {34, "Missing Colon", "Missing colon before PCX filename.", "OK", "blu", 6, 3},
    {35, "Tessarine Is Missing", "Can't find Tessarine! It should be in the main Quarlind Folder.", "OK", "red", 4, -1},
    {36, "Missing Palette", "The file 'gfx_classic.gif' is missing.^It should be in the Previews folder in the main Quarlind folder", "OK", "pur", 7, -1},
    {37, "Missing mapele.ini", "The file 'mapele.ini' is missing.", "OK", "red", 4, -1},
    {38, "Not Saved", "You need to save this file before you can Fast Launch. (sorry)", "OK", "whi", 3, -1},
    {39, "Not Saved", "You need to save this file before making a palette.", "OK", "whi", 3, -1},
    {40, "Couldn't Locate Reference to A PCX", "Could not locate any text on this line or the lines above that includes a PCX.^^To use this command, place the cursor within an element's block of text.", "OK", "blu", 6, 3},
    {42, "PCX Filename Error", "The PCX file in this element block doesn't exist.", "OK", "pur", 7, -1},
    {50, "Resource Delete", "Do you want to delete this file from the resource?", "Delete it_Cancel", "whi", 2, 4},
    {51, "Resource Error", "Can't add this file to the resource. Possible sharing violation, or a system file.", "OK", "red", 11, -1},
    {52, "Resource Error", "Trying to add self as a resource!! Cute.....very cute! ;-)", "OK", "red", 8, -1},
    {53, "Resource Error", "Can't find the file: '{A}' in the resource.", "OK", "whi", 3, -1},
    {54, "Resource Error", "Output folder doesn't exist. Can't extract the resource", "OK", "whi", 3, -1},
    {58, "SystemSafe BASIC is on", "You have SystemSafe turned on and this BASIC program wants to work with files.^^Author: {A}", "Continue_Break", "whi", 2, -1},
    {59, "BASIC Overwrite", "Can't overwrite BASIC files!", "OK", "whi", 3, -1},
    {60, "Zip Creation Error", "Couldn't zip this folder! Another program may be sharing it's files.", "OK", "red", 11, -1},
    {61, "Zip Creation Error", "Couldn't delete the level folder after zipping it. Another program may be sharing it's files.", "OK", "red", 11, -1},
    {62, "Zip Overwrite", "This game is already zipped. Do you want to overwrite the old zip?", "Overwrite_Cancel", "whi", 2, -1},
    {63, "Unzip Overwrite", "This game is already unzipped. Do you want to overwrite the current one?", "Overwrite_Cancel", "whi", 2, -1},
    {64, "Zip Extraction Error", "Couldn't unzip this game!", "OK", "red", 11, -1},
    {65, "No tapes", "Sorry, this game has no tapes in it's game folder or any of it's sub folders.", "OK", "whi", 3, -1},
    {66, "Found tapes.", "Found tapes in this game folder.^^Would you like to install them into your RNDs Tape folder so they are ready to play?", "Install_Cancel", "whi", 2, -1},
    {67, "No Tapes folder", "Couldn't find the Rocks'n'Diamonds Tapes folder in 'Your Documents'.^^This might be because you haven't made or played any tapes yet!^Do you want to create one now?", "Make A Tape Folder_Cancel", "whi", 3, -1},
    {100, "Bad Image", "Wrong type or corrupted image", "OK", "pur", 3, -1},
    {101, "Bad AVI size Error", "This AVI isn't 32x32 and will not be converted!", "OK", "pur", 3, -1},
    {102, "AVI Error", "No suitable decompressor found for this video stream!", "OK", "pur", 3, -1},
    {103, "AVI Error", "There was an error working with the file:^^{A}", "OK", "pur", 3, -1},
    {104, "Add Resource Error", "You need to save the file first.", "OK", "whi", 2, -1},
    {105, "Path Error", "{A}", "OK", "whi", 4, -1},
    {106, "Too Many Cooks Error", "Another instance of Quarlind is already open.... Aborting!", "OK", "red", 4, -1},
    {107, "Bad Image Error", "Not a valid picture:-^^{A}", "OK", "pur", 3, -1},
    {108, "Image\\Element Error(s)", "{A}", "OK", "pur", 3, -1},
    {109, "Game Already Exists", "There is already a game with that name.  Please go back to the start and rename it.", "OK", "whi", 3, -1},
    {110, "Not Finished", "You missed something out! Go back and fill it in...", "OK", "blu", 1, -1},
    {111, "Finished", "An empty RNDs game called: {A} has been created.^^Have a nice day", "OK", "yel", 8, -1},
    {112, "Bad Media Error", "Not a valid sound file!", "OK", "pur", 4, -1},
    {120, "No Errors Found", "This conf file passed all the tests.", "Yippie!", "gre", 8, -1},
    {121, "Found An Error(s)", "{A}", "OK", "red", 3, -1},
    {122, "Open File Error", "Part of this game is open in the main window and can't be zipped!^Make sure you save and close files before archiving them.", "OK", "whi", 3, -1},
    // Failures the program reports beyond the classic catalogue.
    {130, "Settings Error", "Couldn't save the settings to:^^{A}^^{B}", "OK", "red", 4, -1},
    {131, "Open File Error", "Couldn't open the file:^^{A}^^{B}", "OK", "red", 4, -1},
    {132, "Save Error", "Couldn't save the file:^^{A}^^{B}^^Your text is still in the editor.", "OK", "red", 4, -1},
    {133, "Backup Error", "Couldn't make a backup copy of:^^{A}^^{B}", "Save Anyway_Cancel", "whi", 3, -1},
    {134, "Project Name Error", "A project name can't hold \"]\" or a line break.", "OK", "whi", 3, 4},
    {135, "Association Error", "Couldn't register {A} files to open with this program:^^{B}", "OK", "red", 4, -1},
    {136, "Page Already Exists", "There is already a help page called:^^{A}^^Do you want to replace it with a new empty page?", "Replace_Cancel", "whi", 2, -1},
    {137, "Palette Error", "Couldn't save the preview palette:^^{A}^^{B}^^Any old palette of that name is left as it was.", "OK", "red", 4, -1},
    {138, "Image Save Error", "Couldn't save the image:^^{A}^^{B}^^Any old file of that name is left as it was.", "OK", "red", 4, -1},
    {139, "Resource Error", "Can't open the zip file:^^{A}^^{B}", "OK", "red", 11, -1},
    {140, "Resource Error", "Couldn't save the zip file:^^{A}^^{B}^^It is left as it was.", "OK", "red", 11, -1},
    {141, "Resource Error", "Couldn't write the file:^^{A}^^{B}", "OK", "red", 11, -1},
    {142, "Image Too Large", "The image:^^{A}^^would be {B} pixels on a side. Rocks'n'Diamonds reads images of up to 32768 pixels a side.", "OK", "pur", 3, -1},
    {143, "No Set Name", "Can't name a palette after the folder:^^{A}^^Save the graphics file in a folder named after its graphics set.", "OK", "whi", 3, -1},
    {144, "Game Start Error", "Couldn't start Rocks'n'Diamonds:^^{A}^^{B}", "OK", "red", 4, -1},
    {145, "Nothing Extracted", "Rocks'n'Diamonds gave nothing for:^^{A}^^{B}^^The document is left as it was.", "OK", "whi", 3, -1},
    {146, "Fast Launch Error", "The fast launch stopped: couldn't {A}^^{B}", "OK", "red", 4, -1},
    {147, "Game Run Not Finished", "A fast launch or a level series played from its archive didn't finish and left these changed:^^{A}^^Restore puts them back; Cancel leaves them, and neither runs again until they are back.", "Restore_Cancel", "whi", 2, -1},
    {148, "Write Error", "Couldn't write the file:^^{A}^^{B}^^It is left as it was.", "OK", "red", 4, -1},
    {149, "Game Not Finished", "Making the game stopped: couldn't {A}^^What was made stays as it is:^{B}", "OK", "red", 4, -1},
    {150, "Finished", "An empty RNDs game called: {A} has been created.^^Rocks'n'Diamonds couldn't give its default data for:^{B}^^Those files were made without it.^^Have a nice day", "OK", "yel", 8, -1},
    {151, "Tessarine Error", "Couldn't start Tessarine:^^{A}^^{B}", "OK", "red", 4, -1},
    {152, "Name Not Allowed", "{A} can't hold {B}.^^Please change it on the first page.", "OK", "whi", 3, -1},
    {153, "Previews Kept", "The level previews' sheet is one of your own:^^{A}^^It was left as it is. Rename or delete it to have the game's artwork drawn into a new one.", "OK", "whi", 3, -1},
    {154, "Previews Not Drawn", "Couldn't draw the level previews from the game's artwork:^^{A}^^The sheet in place is left as it was.", "OK", "red", 4, -1},
    {155, "Previews Drawn", "The level previews now show the game's own artwork:^^{A}^^{B} tiles were drawn.", "OK", "yel", 8, -1},
    {156, "Macro Not Started", "The macro wasn't started: Quarlind couldn't make its private temporary folder in:^^{A}^^A macro keeps its work files there and nowhere else. Make sure that this folder exists and can be written to.", "OK", "red", 4, -1},
    {157, "Not Finished", "The text on the {A} page still holds {B}.^^Please put the game's names in it on that page.", "OK", "blu", 1, -1},
    {158, "Unsaved Changes", "These files have unsaved changes:^^{A}^^Do you want to save them before Quarlind closes?", "Save All_Discard_Cancel", "whi", 2, -1},
    {159, "Unsaved Changes", "This file has changed:^^{A}^^Are you sure you want to close it?", "OK_Save_Cancel", "whi", 2, 0},
    {160, "Unsaved Changes", "Some files have unsaved changes:^^{A}^^Do you still want to close all the tabs?", "Close All_Save All_Cancel", "whi", 2, 0},
    {161, "Recover Unsaved Work", "Quarlind didn't close properly last time and kept this unsaved work:^^{A}^^Restore opens each in a tab of its own, not yet saved. Discard throws it away.", "Restore_Discard_Later", "whi", 2, -1},
    {162, "Tabs Full", "All eight tabs are in use, so these weren't opened:^^{A}^^{B}", "OK", "whi", 3, -1},
    {163, "Folder Dropped", "Can't open a folder:^^{A}^^Drop files to open them in tabs.", "OK", "whi", 3, -1},
    {164, "Can't Start", "Quarlind couldn't make the file that keeps it to one running copy in:^^{A}^^({B})^^Make sure that this folder exists and can be written to, or set TMPDIR or XDG_RUNTIME_DIR to a folder that can.", "OK", "red", 4, -1},
    {165, "File Put Back", "Your file was put back as it was before the fast launch:^^{A}^^but its tab holds changes of yours. Reload shows the file as it is now; Keep leaves your text in the tab, marked as changed, and saving it will overwrite the file.", "Reload_Keep", "whi", 2, -1},
    {166, "Image Library Missing", "Quarlind couldn't load the image library that reads and writes pictures:^^{A}^^Pictures can't be shown, converted or saved until it is installed (on Debian, the package libfreeimage3) and Quarlind is started again.", "OK", "red", 4, -1},
    {168, "Passed With A Note", "This conf file passed all the tests, but Rocks'n'Diamonds may not read this line as you meant it:^^{A}", "OK", "yel", 8, -1},
    {173, "Game Not Run Yet", "Rocks'n'Diamonds keeps your level setup in its user folder:^^{A}^^It isn't there yet, because the game hasn't been run as you. Start the game once to make it, or go on with an empty setup (Set makes one).", "Start The Game_Go On_Cancel", "whi", 2, -1},
    {174, "Read-Only Folder", "Nothing was changed in:^^{A}^^{B}", "OK", "whi", 3, -1},
    {175, "Game Run Put Back", "Everything is back as it was before the run. Kept, because it changed during the run:^^{A}", "OK", "whi", 3, -1},
    {178, "File Changed On Disk", "Another program changed this file after Quarlind loaded it:^^{A}^^Saving now writes your text over those changes.", "Save Anyway_Cancel", "whi", 3, -1},
    {183, "Not A Regular Expression", "This can't be searched for as a regular expression:^^{A}^^Reason: {B}.^^Correct it in the Find or Replace window, or untick Regular Expression there.", "OK", "whi", 3, -1},
    {184, "Settings Not Read", "Quarlind couldn't read these lines of your settings file as settings:^^{A}^^{B}^^Nothing was removed: the file keeps them as they are. Settings it lacks were added with their shipped values.", "OK", "whi", 3, -1},
    {185, "Search Stopped", "The search for this regular expression stopped at line {B}:^^{A}^^That line needs more steps or memory than a search may take with this pattern, so nothing was found or replaced. A pattern with fewer nested repeats, or one that can fail sooner, searches such a line.", "OK", "whi", 3, -1},
    };
    return entries;
}

// The pointer leads into the static table: callers don't own it and may keep it.
const CatalogueEntry *FindCatalogueEntry(int number)
{
    // A plain walk from the top, so rows may stand in any order, as 200, 201 and 999 before 1
    // show. If a number stood twice, the earlier row would win and the later one would never be
    // shown.
    for (const CatalogueEntry &entry : MessageCatalogue())
        if (entry.number == number)
            return &entry;
    // The numbers have gaps (3 and 5, for example), so a caller must be ready for null.
    return nullptr;
}

// Replaces {A} and {B} in one pass from left to right. Inserted text is not scanned again, so a
// file name that itself contains "{B}" is shown as it is. Two replace calls in a row would fill it
// in by mistake. The ^ marks pass through unchanged, from the pattern and from the inserts alike.
QString FillInserts(const char *pattern, const QString &A, const QString &B)
{
    const QString source = QString::fromUtf8(pattern);
    QString out;
    // Enough room when each insert is used once. A pattern that repeats one still works, as the
    // string grows when needed.
    out.reserve(source.size() + A.size() + B.size());
    for (qsizetype i = 0; i < source.size(); ++i) {
        // The bounds test comes before the reads at i + 1 and i + 2, so a pattern ending in "{B"
        // is copied as plain text instead of being read past its end. In "BASIC Error In Line {B}"
        // the brace is at 20 and the size is 23, so 22 < 23 holds and the insert is filled. Other
        // braces, such as "{C}", stay in the text.
        if (source[i] == u'{' && i + 2 < source.size() && source[i + 2] == u'}'
            && (source[i + 1] == u'A' || source[i + 1] == u'B')) {
            out += source[i + 1] == u'A' ? A : B;
            // Skips the letter and the closing brace, while the loop's own step moves past the
            // opening one. In "Line: {B}^^{A}" the first brace is at 6: i becomes 8 here, then 9,
            // the first ^.
            i += 2;
        } else {
            out += source[i];
        }
    }
    return out;
}

// Shows the box described by g and leaves the answer in g. It returns nothing itself, so a hook
// has to write MsgResult, because ShowMessage reads that field straight afterwards.
void PresentMessage(MessageBoxFields &g)
{
    // An unset hook tests false, which makes the fallback below the path for a process without
    // windows.
    if (const auto &present = TheProcessState().seams.message) {
        present(g);
        return;
    }
    // No window layer: answer as a box closed without a button.
    g.MsgResult.clear();
    // Both result fields are reset, since g may still hold the answer to an earlier box, which
    // would otherwise pass for the answer to this one.
    g.MsgResultIndex = 0;
}

// Questions whose first button throws work away: Return answers the one that keeps it.
const char *DefaultButtonOf(int number)
{
    // Each text has to match one of its row's labels exactly: 159 has "OK_Save_Cancel", so "Save"
    // names its second button. When a label in the catalogue changes, the entry here must change
    // with it.
    static const std::map<int, const char *> keeping = {
        {8, "Cancel"}, {9, "Cancel"}, {15, "Cancel"}, {17, "Cancel"}, {159, "Save"}, {160, "Save All"}, {178, "Cancel"}};
    const auto found = keeping.find(number);
    // An empty string means that no default button is named for this number. Both results point to
    // string literals, so the pointer stays valid after the return.
    return found == keeping.end() ? "" : found->second;
}

// Takes A and B by reference because it can change the caller's A (see number 58 below); B is only
// read. The return value is the chosen button's label, or an empty string when the box was
// answered without a button.
QString ShowMessage(MessageBoxFields &g, int number, QString &A, QString &B)
{
    const CatalogueEntry *entry = FindCatalogueEntry(number);
    // An unknown number has to leave here with an empty string, since every step after this one
    // reads through entry.
    QL_ASSERT(entry, return QString());
    // A group's flag of 0 mutes its boxes. The group is tested first because -1 must not be used
    // as an index; NagFlags needs a place for each group in the table, up to 4.
    if (entry->group >= 0 && g.NagFlags[entry->group] == 0)
        return QString::fromUtf8(entry->buttons).section(u'_', 0, 0);
    if (number == 58 && A.isEmpty())
        A = QStringLiteral("UNKNOWN!");
    // Title and text get the same two inserts, and either may use them in any order: number 200
    // has {B} in its title and {A} in its text.
    g.MsgTitle = FillInserts(entry->title, A, B);
    g.MsgText = FillInserts(entry->text, A, B);
    // Buttons are copied without inserts, so an underscore in A or B can't split a label, and the
    // labels returned are the ones in the table.
    g.MsgButtons = QString::fromUtf8(entry->buttons);
    g.MsgColour = QString::fromUtf8(entry->colour);
    g.MsgIcon = entry->icon;
    // Has to be set before the box is presented, and is set for each number, with "" where the
    // table of defaults has none.
    g.MsgDefault = QString::fromLatin1(DefaultButtonOf(number));
    PresentMessage(g);
    // Cleared once the box is answered, so that a later box presented from the same g without
    // going through here doesn't inherit this one's default.
    g.MsgDefault.clear();
    return g.MsgResult;
}

// For callers that pass literals or temporaries, which can't bind to the other overload's
// references. The caller's texts stay unchanged.
QString ShowMessage(MessageBoxFields &g, int number, const QString &A, const QString &B)
{
    // The copies are needed for more than constness: as modifiable variables they select the
    // overload above. Passing A and B on directly would call this same function again without end.
    // A change made to a for number 58 is dropped with the copy.
    QString a = A, b = B;
    return ShowMessage(g, number, a, b);
}
