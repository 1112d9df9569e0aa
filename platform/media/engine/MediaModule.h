#pragma once
// The entry points of libquevmedia.so, the module that holds every use of Qt Multimedia (see
// MediaModule.cpp). The programs load it at their first sound, track or video (MediaEngine.cpp) and
// talk to it through these plain functions only: opaque handles, numbers, UTF-8 texts and
// callbacks, so that no class is shared between a program and the module.

class QWidget;

extern "C" {

// The sample formats of quevmedia_play_pcm (the values of media::SampleFormat).
enum { QUEVMEDIA_UINT8 = 1, QUEVMEDIA_INT16 = 2, QUEVMEDIA_INT32 = 3, QUEVMEDIA_FLOAT = 4 };

// What quevmedia_play_pcm did.
enum { QUEVMEDIA_HEARD = 0, QUEVMEDIA_NO_DEVICE = 1, QUEVMEDIA_REFUSED = 2 };

// Plays interleaved samples on the default sound output, fed from the calling thread without an
// event loop, and returns when they have been heard. `elapsedMs` is how long the caller has
// already been held; the call returns at the latest when that time plus its own reaches
// `limitMs`. On QUEVMEDIA_REFUSED, `detail` (of `detailSize` bytes) gets why, in UTF-8.
typedef int (*quevmedia_play_pcm_fn)(int sampleRate, int channelCount, int sampleFormat, const char* pcm,
                                     long long bytes, long long elapsedMs, long long limitMs, char* detail,
                                     int detailSize);

// 1 when the system has a default sound output, else 0.
typedef int (*quevmedia_has_output_fn)(void);

// A media player on the default sound output: a music track, or a video when it has a screen.
typedef struct quevmedia_player quevmedia_player;
// A player's notice: `context` is the one given at its creation.
typedef void (*quevmedia_notice)(void* context);

// A new player. `ended` is called when the source has played to its end, `failed` (may be null)
// when it cannot be read or played; neither is called after quevmedia_player_destroy.
typedef quevmedia_player* (*quevmedia_player_create_fn)(void* context, quevmedia_notice ended,
                                                        quevmedia_notice failed);
typedef void (*quevmedia_player_destroy_fn)(quevmedia_player* player);
// A video screen for the player inside `parent` (which owns it), the picture stretched to fill it.
typedef QWidget* (*quevmedia_player_screen_fn)(quevmedia_player* player, QWidget* parent);
// The file to play, a local path in UTF-8; "" for none.
typedef void (*quevmedia_player_set_source_fn)(quevmedia_player* player, const char* utf8Path);
typedef int (*quevmedia_player_has_source_fn)(quevmedia_player* player);
typedef void (*quevmedia_player_command_fn)(quevmedia_player* player);   // play, pause, stop
typedef int (*quevmedia_player_playing_fn)(quevmedia_player* player);
// The output's linear gain, 0..1.
typedef void (*quevmedia_player_set_gain_fn)(quevmedia_player* player, float gain);

} // extern "C"
