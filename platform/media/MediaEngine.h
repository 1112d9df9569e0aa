#pragma once
// The sound and video engine behind SystemSound, SystemMp3Player and PlayerVideoBox: Qt Multimedia,
// in a module of its own (libquevmedia.so, engine/MediaModule.cpp), loaded by the first sound, track
// or video the program plays, so that a program that never plays anything never loads it.
//
// The module is looked for where files::moduleFolders() says (beside the program, then in the
// installed module folder; QUEVORA_MODULE_DIR instead when set). QUEVORA_MEDIA_MODULE_DIR, when set,
// names the one folder to look in for this module alone. Without the module
// the program says so once on the error output, and plays nothing: the chime is silent, a track
// fails, a video box stays black.
#include "platform/media/engine/MediaModule.h"

namespace media {

// True once the engine's module has been loaded in this program.
bool engineLoaded();

namespace engine {

struct Api {
    quevmedia_play_pcm_fn playPcm = nullptr;
    quevmedia_player_create_fn create = nullptr;
    quevmedia_player_destroy_fn destroy = nullptr;
    quevmedia_player_screen_fn screen = nullptr;
    quevmedia_player_set_source_fn setSource = nullptr;
    quevmedia_player_has_source_fn hasSource = nullptr;
    quevmedia_player_command_fn play = nullptr;
    quevmedia_player_command_fn pause = nullptr;
    quevmedia_player_command_fn stop = nullptr;
    quevmedia_player_playing_fn playing = nullptr;
    quevmedia_player_set_gain_fn setGain = nullptr;
};

// The module's entry points, loading it at the first call (once per program); nullptr when it
// cannot be loaded.
const Api* api();

} // namespace engine
} // namespace media
