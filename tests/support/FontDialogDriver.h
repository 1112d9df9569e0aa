#pragma once
// Drives the real QFontDialog a window opens modally: the test arms it before the call that opens
// the dialog, and the answer runs from the dialog's own event loop.
#include <QString>

namespace testsupport {

// Answers the real font dialog once it is up: types `size` into its size field when given, then
// presses OK. When `shownStyle` is given, the style the dialog showed on opening is written there.
void answerFontDialog(const QString& size, QString* shownStyle = nullptr);

}  // namespace testsupport
