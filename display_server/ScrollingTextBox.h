#pragma once
// The display's scrolling text box (Text2): a one-line, read-only text box without a border whose
// text is turned by one character at every step of the scrolling. It looks exactly as a plain
// QLineEdit showing the same text, but a text that is only the previous one turned by some
// characters is not laid out again: the box lays out its text twice in a row once, and each step
// draws the glyphs of the turned text from that layout at their places. A text of control
// characters, of right-to-left or joined scripts, or whose glyphs are not one to one with its
// characters is shown by the QLineEdit itself.
#include <QHash>
#include <QLineEdit>
#include <QTextLayout>
#include <memory>
#include <vector>

namespace quevshow {

class ScrollingTextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ScrollingTextBox(QWidget* parent = nullptr);
    ~ScrollingTextBox() override;

    // The text the box shows. Through these two the box turns its text without laying it out again;
    // QLineEdit's own setText (as the layout loader uses it) works too, at a line edit's cost.
    QString text() const { return shown_; }
    void setText(const QString& text);

    // True while the box draws its turned text from the layout it keeps (for the tests).
    bool drawsFromLayout() const { return strip_ != nullptr; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Strip;
    bool buildStrip(const QString& text);
    qreal aloneAdvance(QChar c);

    QString shown_;
    std::unique_ptr<Strip> strip_;
    int turn_ = 0;        // the text shown is the strip's text turned left by this many characters
    int hscroll_ = 0;     // the line edit's horizontal scrolling, kept as it keeps it
    bool ownSet_ = false;
    QHash<QChar, qreal> alone_;
};

} // namespace quevshow
