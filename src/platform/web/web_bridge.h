// The C side of web_bridge.js: the browser services the game calls. Texts returned as
// char* were allocated with malloc and belong to the caller.
#pragma once

extern "C" {
char* tangle_storage_get(const char* key);
int tangle_storage_set(const char* key, const char* value);
int tangle_storage_remove(const char* key);
int tangle_storage_clear();

int tangle_audio_start();  // the context's sample rate, 0 without Web Audio
int tangle_audio_add_cue(const float* samples, int count, int rate);
int tangle_audio_play(int cue, float pitch, float volume, int loop);
void tangle_audio_pause(int voice);
void tangle_audio_resume(int voice);
void tangle_audio_stop(int voice);
void tangle_audio_hidden(int hidden);

int tangle_open_url(const char* url);
int tangle_clipboard_write(const char* text);
char* tangle_page_address();
int tangle_share(const char* title, const char* url);
void tangle_storage_persist();
int tangle_can_vibrate();
// A vibration of `on` ms, then (when given) a pause and a second pulse.
void tangle_vibrate(int on, int off, int onAgain);
void tangle_announce(const char* text);

// 1 when one Back press of the browser's history waits for the game.
int tangle_history_take_back();
// The game's step away from its title after a frame (see view_depth.h).
void tangle_history_sync(int step);
void tangle_leave_page();

// A level pack's state: 1 on its way (the first call asks for it), 2 in, 3 failed.
int tangle_pack_state(int mode, int pack);

void tangle_safe_area(float* topRightBottomLeft);
char* tangle_query_string();
void tangle_log(int kind, const char* text);
void tangle_first_frame();
void tangle_frame_time(double milliseconds);
// The smallest text of the last frame in CSS pixels, kept for the browser tests.
void tangle_text_figure(float cssPixels);
void tangle_files_save();
}
