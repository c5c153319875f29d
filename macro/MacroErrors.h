// The language's error texts, and Fail: the one way a command line reports that it failed.
#pragma once
#include "MacroContext.h"

#include <QString>
#include <utility>

namespace Macro {

// The driver shows MacroError with the line's number and ends the run; an empty text is no failure.
inline void Fail(MacroRun &run, QString text) { run.MacroError = std::move(text); }
// For handlers that hold the context; both forms write the same field. Fail neither throws nor
// leaves the handler, so the caller must return by itself, and a second Fail replaces the first
// text.
inline void Fail(MacroContext &ctx, QString text) { Fail(ctx.run, std::move(text)); }

// Texts that stand alone.
inline const QString DoubleSpacesText = QStringLiteral("Found double spaces on this line. Spaces are used as delimiters!");
// The doubled backslash is C++ escaping: the user sees one. As inline variables, these texts exist
// once in the program and not once in each file that includes the header.
inline const QString DuplicateLabelText = QStringLiteral("Duplicate Label\\Sub error");
// The 1000 is written into the text and not taken from a constant, so a new limit means a new text
// here. The same holds for the other texts below that name a fixed limit.
inline const QString LabelLimitText = QStringLiteral("You can only have 1000 Labels + Subs per macro");
inline const QString VariableWithoutCommandText = QStringLiteral("Variable has no command");
inline const QString UnclosedQuotesText = QStringLiteral("Found unclosed quotes in the file.");
// Lines are counted from 1 for the user, while the editor counts from 0: its last line is
// LineCount() - 1.
inline const QString CursorAboveTopText = QStringLiteral("The cursor attempted to go up past line 1. Ending.");
inline const QString CursorBelowEndText = QStringLiteral("The cursor attempted to go beyond the length of the file. Ending.");
inline const QString KeptChangedFileText = QStringLiteral("BASIC Stopped because the User didn't want to close their changed file.");
inline const QString PeekFormatText = QStringLiteral("Peek uses the format: Address, 2bit or 4bit");
inline const QString PeekLockedText = QStringLiteral("Couldn't Peek at file, it's possibly locked or shared.");
inline const QString PokeWithoutFileText = QStringLiteral("You need to use FileSet,AskLoad or AskSave to 'set' the file before Poking it.");
inline const QString PokeFormatText = QStringLiteral("Poke uses the format: Address,Value, 2bit or 4bit");
inline const QString PokeLockedText = QStringLiteral("Couldn't Poke at file, it's possibly locked or shared.");
inline const QString PeekOffsetSignText = QStringLiteral("Expected = or - in PKOffset's value");
inline const QString MissingLabelSigilText = QStringLiteral("Missing @ in Label name.");
inline const QString MissingVariableSigilText = QStringLiteral("Missing $ or ? in variable name.");
inline const QString InsideIfText = QStringLiteral("Can't have this command inside an If statement");
inline const QString InsideCaseText = QStringLiteral("Can't have this command inside a Case statement");
// keyGet gives this for a second word other than "wait" or "flush". The word is evaluated and
// lower-cased first, so case doesn't matter and a variable may supply it.
inline const QString KeyGetFormatText = QStringLiteral("Only 'KeyGet','KeyGet Wait' or 'Keyget Flush' are required");
// Both ends are allowed: 0 and 255 pass, -1 and 256 fail. The colour word checks its six parts one
// by one and stores neither colour until all have passed.
inline const QString RgbRangeText = QStringLiteral("RGB ranges are 0-255");
// The overtype word compares its argument in lower case and without evaluating it, so "ON" is
// accepted as it stands on the line.
inline const QString OvertypeFormatText = QStringLiteral("Overtype only uses ON or OFF");
inline const QString ClipboardFormatText = QStringLiteral("Clipboard uses Clear,Backup or Restore");
// For a repeat word that stands alone, such as "cursorup" without a number. An argument that is
// there but empty gets NeedsNumberText.
inline const QString MissingValueText = QStringLiteral("Missing command or value in this line.");
inline const QString NeedsNumberText = QStringLiteral("This commands need a number");
// Its upper end repeats MaxRepeat of the editing words. A number below 1 doesn't lead here, as
// sendRepeated takes it as 1; 1048577 does.
inline const QString RepeatRangeText = QStringLiteral("This command's number is a range of 1 to 1048576");
inline const QString FileKillOnFolderText = QStringLiteral("The file you are trying to delete is a directory. Use DirKill to delete directories");
inline const QString DirKillOnFileText = QStringLiteral("This is a file. Use FileKill to delete files");
inline const QString AndWithoutIfText = QStringLiteral("And without If statement");
// The 100 is fixed text as well and counts Subs and Gosubs together.
inline const QString CallDepthText = QStringLiteral("You can only nest 100 Subs and Gosubs!");
inline const QString NestedLoopText = QStringLiteral("Can't embed Loops inside Loops! If you need a loop in a loop then gosub to a sub, which can contain another loop");
inline const QString LoopStepText = QStringLiteral("Loop steps must be 1 or more.");
inline const QString EndLoopWithoutLoopText = QStringLiteral("EndLoop without Loop");
inline const QString ExitLoopWithoutLoopText = QStringLiteral("ExitLoop without Loop");
inline const QString NestedGroupText = QStringLiteral("Can't have Groups inside other Groups!");
inline const QString EndGroupWithoutGroupText = QStringLiteral("EndGroup without Group.");
inline const QString GroupSetValueText = QStringLiteral("Missing value in GroupSet");
inline const QString LevSetBitFormatText = QStringLiteral("'LevSet Bit' only excepts 2bit or 4bit");
inline const QString TwoBitPokeText = QStringLiteral("You can't poke a value greater than 255 if a level uses 2bit mode. Use 'LevSet bit 4bit' to do this.");
inline const QString NoCustomElementsText = QStringLiteral("The current level doesn't appear to have custom elememnts.");
inline const QString LevReplaceFormatText = QStringLiteral("LevReplace uses the format:- 'find','replace' with the optional 'box'");
// This percent sign is meant to be seen. No digit follows it, so it is not a place for
// QString::arg to fill.
inline const QString LevReplaceFreqText = QStringLiteral("LevReplaceFreq uses 0 to 100%");
inline const QString CompareSignText = QStringLiteral("Expected == or <> before variable name");
inline const QString ReplaceTestLimitText = QStringLiteral("You can only have 1000 LevReplaceTests. Use 'LevReplaceTest cleartests' to start again.");
inline const QString ListLimitText = QStringLiteral("You can only have 1000 List items");
inline const QString EmptyListText = QStringLiteral("List is empty!");
inline const QString PickElementFormatText = QStringLiteral("PickElement uses the format: mode,title.   Modes are: PickAll,PickElement or PickAction.");
inline const QString EmptyPrintText = QStringLiteral("Nothing after Print statement!");
// Here 0 is within the range, unlike the editor words' repeat count, where 0 is taken as 1.
inline const QString PrintRepeatRangeText = QStringLiteral("Print's repeat count is a range of 0 to 32767");
// The three Case words have separate texts for standing inside a loop, so the message names the
// word that failed.
inline const QString CaseSelectInLoopText = QStringLiteral("Can't have a CaseSelect inside a Loops");
inline const QString CaseInLoopText = QStringLiteral("Can't have a Case inside a Loops");
inline const QString CaseWithoutSelectText = QStringLiteral("Case without CaseSelect");
inline const QString CaseEndInLoopText = QStringLiteral("Can't have a CaseEnd inside a Loops");
inline const QString CaseEndWithoutSelectText = QStringLiteral("CaseEnd without CaseSelect");
inline const QString FileProtectionFormatText = QStringLiteral("FileProtection uses 'On' or 'Off'");
inline const QString UnsavedRegistryText = QStringLiteral("You need to save this program before you can read,write and delete to the registry.");
inline const QString NextFreeLevelUnloadedText = QStringLiteral("[NextFreeLevel] only works when you have loaded an existing level with LevLoad.");
inline const QString LevelNumberLimitText = QStringLiteral("You have gone beyond the maximum amount of levels! 999......wow!");
inline const QString EmptyVarCountText = QStringLiteral("The last VarCount executed didn't find anything so the array 'VarCountPos' is empty. Use [LastVarCount] to check for this");
inline const QString RandomWordFormatText = QStringLiteral("Randomword uses the format:  $MinWordSize,   $MaxWordSize,   Rand/Word,   Rand/Uppr/Lowr/Name,   Nums/Letr");
inline const QString TextSizeLimitText = QStringLiteral("Variable sizes (for text) are limited to 10000 characters.");
inline const QString TextCompareOperatorText = QStringLiteral("Expected operator == or <>");
// Lists the operators as the macro language spells them: doubled << and >>, and => where C++
// writes >=. TextCompareOperatorText names just the two that test for equality.
inline const QString CompareOperatorText = QStringLiteral("Expected operator == <> << >> <= =>");
// Counted per group, whereas the limits on labels and variables are per macro.
inline const QString ItemLimitText = QStringLiteral("You can only have a 2000 items per Group!");
inline const QString DimInSubText = QStringLiteral("Can't have Dims inside subs");
inline const QString DimInLoopText = QStringLiteral("Can't have Dims inside Loops!");
inline const QString VariableLimitText = QStringLiteral("You can only have 1000 variables per macro");
inline const QString SetOperatorText = QStringLiteral("Expected = + - \\ * in Set command");
inline const QString UnsavedResourcesText = QStringLiteral("You need to save this program before you can unpack its resources.");
inline const QString MissingCommandText = QStringLiteral("Missing command on this line");
inline const QString NestedIfText = QStringLiteral("Can't have an If statement embedded in another If statement!");
inline const QString EmptyGroupText = QStringLiteral("This group is empty!");
inline const QString NoLevelToSaveText = QStringLiteral("You need to use 'LevLoad' or 'LevLoad new' to save a level.");
inline const QString NoLevelToPokeText = QStringLiteral("You need to load a level first using LevLoad");
inline const QString NoCustomLevelText = QStringLiteral("You need to use 'LevLoad' before saving any custom data.");
inline const QString ChrRangeText = QStringLiteral("Chr number is a range of 0-255");
inline const QString GrpFormatText = QStringLiteral("The command GRP uses the format:- [GRP:?GroupName:$Variable] or [GRP:?GroupName:count]");
inline const QString NoViewerText = QStringLiteral("Can't find the Tessarine.exe! It should be in the same folder as the Quarlind.exe");
// What the arithmetic sets, and the words that check ranges themselves.
inline const QString ToLongRangeText = QStringLiteral("This variable is too large or too small. Ranges are -2,147,483,648 to 2,147,483,648");
// One text for two causes, a result out of range and a division by zero, so the message alone
// doesn't tell which occurred. Fail passes the ^ marks on unchanged, here and in the other texts.
inline const QString OverflowText = QStringLiteral("Variable has overflowed!  Possible causes:-^^Varible as gone beyond the range: -2,147,483,648 to 2,147,483,648^Or you divided the varible by zero!");

// Texts that the line's value (a name, a path, a number) follows.
inline const QString FileNotFoundText = QStringLiteral("Can't find the file:-^^");
// Texts of this group have no %1, so the value has to be joined on at the end; QString::arg would
// find no place for it and drop it.
inline const QString EntryMissingText = QStringLiteral("File or folder doesn't exist:-^^");
inline const QString AttributesFailedText = QStringLiteral("Couldn't set the attributes of:-^^");
// The space after the colon belongs to the text, since the value is added directly behind it. The
// other texts here that end so depend on it too.
inline const QString UnknownCommandText = QStringLiteral("Unrecognised command: ");
inline const QString ViewerStartText = QStringLiteral("Couldn't start the level viewer:^");
inline const QString CustomFileMissingText = QStringLiteral("The Custom file doesn't exist:-^^");
inline const QString PathMissingText = QStringLiteral("Couldn't find the file or folder:-^^");
inline const QString FolderMissingText = QStringLiteral("Can't find the directory:-^^");
inline const QString NoSuchFileText = QStringLiteral("File doesn't exist:-^^");
inline const QString NotAPictureText = QStringLiteral("Not a picture or missing file:-^^");
inline const QString UnreadablePictureText = QStringLiteral("This picture can't be read, it may be damaged:-^^");
inline const QString UndeclaredVariableText = QStringLiteral("Variable has not been declared: ");
inline const QString NoSuchVariableText = QStringLiteral("This variable doesn't exist: ");
inline const QString DuplicateDimText = QStringLiteral("Duplicate deceleration error: ");
inline const QString ZipFileErrorText = QStringLiteral("Error with the zip file: ");
inline const QString AliasExistsText = QStringLiteral("Alias already exists: ");
// The wait's own length, in seconds as it was set ("10" for the usual ten seconds).
inline QString NoWindowInTimeText(int waitMs)
{
    // Dividing by 1000.0 keeps the fraction: 1500 gives "1.5", where whole-number division would
    // give 1. The seconds are filled in before the caller adds the path, so a "%1" inside a path
    // is not taken for a place.
    return QStringLiteral("The program didn't open a window within %1 seconds:-^^").arg(QString::number(waitMs / 1000.0));
}
inline const QString EndedWithoutWindowText = QStringLiteral("The program ended without opening a window:-^^");
// The maximum follows as a value, so this text, unlike the fixed limits above, needs no change
// when the limit does.
inline const QString TooManyWordsText = QStringLiteral("Too many commands in this line! Maximum is ");
// Ends in "1-" without a space so that the count completes the range: 7 gives "1-7".
inline const QString VarCountRangeText = QStringLiteral("VarCountPos went out of range! The last VarCount range was 1-");
// Names the limit twice, as $FFFF is 65535 in hexadecimal; both must stay equal.
inline const QString FourBitPokeRangeText = QStringLiteral("A 4bit poke range is 0 to 65535 ($FFFF)^^Last poke: ");
inline const QString PokeValueRangeText = QStringLiteral("The value you are Poking is larger than 2bits (0-255), use 4bit (0-65535)^^Poke = ");
inline const QString TextTypeText = QStringLiteral("FileLoad can only work with text type files:-^^");
inline const QString NoFileText = QStringLiteral("File doesn't exist or is a system file:-^^");
inline const QString NoFolderText = QStringLiteral("Folder doesn't exist or is a system folder:-^^");
// For a target that is itself a link; LinkInPathText is for a path that passes through one, and
// speaks of deleting too.
inline const QString ThroughLinkText = QStringLiteral("Macros never write through a link, and this is one:-^^");
inline const QString LinkInPathText = QStringLiteral("Macros never write or delete through a link, and this path goes through one:-^^");
inline const QString OwnFolderRefusalText = QStringLiteral("Macros never change this folder: it is Quarlind's own, the game's or the home folder, or holds one of them:-^^");
// Refuses writing into a folder, while OwnFolderRefusalText refuses changing the folder itself and
// OwnFileRefusalText concerns a single file.
inline const QString ProgramFolderWriteRefusalText = QStringLiteral("Macros never write into this folder: it is Quarlind's program folder or its data folder:-^^");
inline const QString OwnFileRefusalText = QStringLiteral("Macros never change this file: it is one of Quarlind's own program, data or settings files:-^^");
inline const QString LabelMissingText = QStringLiteral("This Label doesn't exist: ");
inline const QString SubMissingText = QStringLiteral("Couldn't find the Sub: ");
// Goes between two values and not at the end of a message: the first path comes before it and the
// target path after it.
inline const QString ToTargetText = QStringLiteral("^^To:-^^");

// Texts with places for what the line named (%1, %2, %3), filled in one pass by QString::arg.
inline const QString PeekBoundsText = QStringLiteral("Peek went out of bounds!^^Filesize = %1^Peek address = %2");
inline const QString PokeBoundsText = QStringLiteral("Poke went out of bounds!^^Filesize = %1^Poke address = %2");
// selectBlock fills %1 with LineCount() - 1, the last line counted from 0, and %2 with y + height.
// With 10 lines, "selectblock 0 5 3 8" reports 9 and 13. The sum is made in 64 bits, so a value
// beyond the int range is shown in full.
inline const QString SelectBlockBoundsText = QStringLiteral("SelectBlock's lowest Y position went past the current line count.^^Linecount = %1^SelectBlock's Y = %2");
// %1 is the column as the evaluated text and %2 the line as a number, in the order of the word's
// own arguments: "locate 5 200" outside the text gives X=5  Y=200.
inline const QString LocateBoundsText = QStringLiteral("Locate went out of bounds:-^^X=%1  Y=%2");
inline const QString GotoLineBoundsText = QStringLiteral("GotoCodeLine went out of bounds.  Code line: %1 doesn't exist.");
inline const QString GroupMissingText = QStringLiteral("The Group: %1 doesn't exist.");
inline const QString DirRangeText = QStringLiteral("The last DIR called was in the range of 1 to %1. Use [LastDirCount] to check for this.");
inline const QString MapRangeText = QStringLiteral("Map:%1 ,went over the current element total, which is %2");
// The places stand in reading order: the group, the upper end of its range, then the call that
// went outside it. QString::arg fills by number, so callers must keep to this order.
inline const QString GroupBoundsText = QStringLiteral("Group went out of bounds!^^%1 has a range of 1 to %2^^Last Group call: %3");
inline const QString MapItemMissingText = QStringLiteral("The Map item %1 doesn't exist.");
inline const QString GroupValueMissingText = QStringLiteral("The Group %1 doesn't exist.");
inline const QString GroupExistsText = QStringLiteral("The Group: %1 already exists.");
// The subgroup comes first and the main group second, as in SubgroupTwiceText; swapped arguments
// would still give a believable but wrong message.
inline const QString SubgroupMissingText = QStringLiteral("Couldn't find the subgroup: %1 in the main group: %2");
inline const QString SubgroupTwiceText = QStringLiteral("The sub group: %1 is already in the main group: %2");
// Both values must go into a single arg call. With chained calls the second would also search the
// path just filled in, so a file named "a%2.txt" would have part of its name replaced.
inline const QString CustomSaveText = QStringLiteral("Couldn't save the custom elements to:^%1^^%2");
inline const QString CustomLoadText = QStringLiteral("Couldn't load the custom elements from:^%1^^%2");
// The extension is part of the text, so the sound's name is passed without it.
inline const QString RndSoundMissingText = QStringLiteral("Can't find the RND sound: %1.wav");
inline const QString UndimmedVariableText = QStringLiteral("The variable: %1 has not been dimmed");
inline const QString ZipArchiveText = QStringLiteral("Zip error. Cant archive the file\\folder:-^^%1^^Into the zip:-^^%2");
// Takes three values in one call: the file or folder, the zip, then the target. ZipArchiveText has
// the same first two and no target.
inline const QString ZipUnpackText = QStringLiteral("Zip error. Cant unpack the file\\folder:-^^%1^^In the zip:-^^%2^^To:-^^%3");
inline const QString ResourceUnpackText = QStringLiteral("Couldn't unpack file:^^%1^^To:-^^%2");

}
