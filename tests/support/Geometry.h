#pragma once
// What a person sees of a window's controls, checked without a screen: every shown control lies
// inside its parent's area, no two shown controls of one parent cover each other, and the caption
// of every shown button and one-line label fits inside it.
#include <QStringList>

class QWidget;

namespace testsupport {

// The problems found among the shown controls of `window` and of every container inside it, one
// line each ("Text1 overlaps PushButton1"). Controls named in `leftOut` (by objectName) are not
// checked: some windows keep a control out of view, or lay one over another, on purpose.
QStringList layoutProblems(const QWidget* window, const QStringList& leftOut = {});

}  // namespace testsupport
