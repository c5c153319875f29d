// The routing of music previews between them.
#include "SoundPlayer.h"

#include <gtest/gtest.h>

namespace {

// A table of file names is run through MusicPlayerFor, which looks at the name alone; no file is
// opened or needs to exist. Each row gives the player kind expected for its name.
struct RouteRow {
    const char *name;
    const char *fileName;
    PlayerKind kind;
};

void PrintTo(const RouteRow &row, std::ostream *os)
{
    *os << row.fileName;
}

class MusicRouting : public ::testing::TestWithParam<RouteRow> {};

TEST_P(MusicRouting, MidiAndMp3GoToTheMediaPlayerAllElseToTheModulePlayer)
{
    EXPECT_EQ(MusicPlayerFor(QString::fromUtf8(GetParam().fileName)), GetParam().kind);
}

// Case does not matter, and a name that is just mid, with no dot, still counts as MIDI. Only the
// end of the path decides, so mid/song.xm goes to the module player despite its folder. An empty
// name takes the module player as well, the choice for whatever is not recognised.
INSTANTIATE_TEST_SUITE_P(Names, MusicRouting,
                         ::testing::Values(RouteRow{"UpperCaseMidi", "TUNE.MID", PlayerKind::Media},
                                           RouteRow{"Mp3", "song.mp3", PlayerKind::Media},
                                           RouteRow{"MixedCaseMp3", "Song.Mp3", PlayerKind::Media},
                                           RouteRow{"BareMid", "mid", PlayerKind::Media},
                                           RouteRow{"Wave", "loop.wav", PlayerKind::Module},
                                           RouteRow{"ImpulseTracker", "song.it", PlayerKind::Module},
                                           RouteRow{"Module", "about.mod", PlayerKind::Module},
                                           RouteRow{"MidiAsFolderPart", "mid/song.xm", PlayerKind::Module},
                                           RouteRow{"Empty", "", PlayerKind::Module}),
                         [](const auto &info) { return std::string(info.param.name); });

}
