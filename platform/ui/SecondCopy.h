#pragma once
// The one refusal of a second copy every program with a single-copy lock shows: a critical message
// box titled "ATTENZIONE" with the program's own text, after which the program ends.
#include <QString>

class QWidget;

namespace ui {

class Dialogs;
class SingleCopy;

// False when this is the only running copy (it then holds the lock) or there is no lock to take;
// true when another copy holds it: the refusal with `text` was shown and the caller must end.
bool refuseSecondCopy(Dialogs& dialogs, SingleCopy* singleCopy, const QString& text, QWidget* parent = nullptr);

}  // namespace ui
