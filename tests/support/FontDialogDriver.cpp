/*
 * Answers a modal font dialog from a zero-delay timer, so the answer runs inside the dialog's own
 * event loop once the opening call blocks.
 */
#include "support/FontDialogDriver.h"

#include <QApplication>
#include <QFontDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace testsupport {

void answerFontDialog(const QString& size, QString* shownStyle)
{
    QTimer::singleShot(0, [size, shownStyle] {
        auto* d = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
        if (!d) {
            // Re-arms another zero-delay timer, so the check runs again on the next turn of the
            // event loop until the dialog is active.
            answerFontDialog(size, shownStyle);   // not up yet
            return;
        }
        if (shownStyle)
            *shownStyle = d->currentFont().styleName();
        if (!size.isEmpty())
            for (QLineEdit* e : d->findChildren<QLineEdit*>())
                if (qobject_cast<const QIntValidator*>(e->validator())) {
                    e->selectAll();
                    QTest::keyClicks(e, size);
                }
        d->accept();
    });
}

}  // namespace testsupport
