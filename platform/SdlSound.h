// The players over SDL2_mixer, the library the game itself plays its sounds and music with.
#pragma once
#include "SoundPlayer.h"

// Plays on the mixer's one music stream: tracker modules (MOD, XM, S3M, IT), WAV, OGG, MP3, FLAC and
// MIDI. Starting it stops whatever else held the stream.
std::unique_ptr<SoundPlayer> CreateModulePlayer();
// Plays WAV, AIFF and VOC files on a mixer channel of its own, so that they sound over a playing
// module; other files (MP3, OGG, MIDI) go to the music stream like the module player's.
std::unique_ptr<SoundPlayer> CreateMediaPlayer();

