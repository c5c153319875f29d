// Small sound files made in memory for playback tests: a tone, a tracker module and a MIDI tune.
#pragma once
#include <QByteArray>

// A quarter second of a 440 Hz tone, 16-bit mono.
QByteArray WaveFile();
// A four-channel ProTracker module: one looped square-wave sample, one pattern whose first row plays
// it at speed 1 and whose 16th row ends the song, about a third of a second.
QByteArray ModuleFile();
// Half a second of middle C on the piano, as a one-track standard MIDI file.
QByteArray MidiFile();
