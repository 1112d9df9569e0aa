#pragma once
// The exit question of Quevshow, "Chiusura applicazione": "&Si" leaves 36, "&No" leaves 7 in the
// program's DialogAnswer; its close box leaves what the caller preset (7).
#include <QDialog>
#include <array>

class QLabel;
class QPushButton;

class FormUscita : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAnswerStay = 7;
    static constexpr int kAnswerClose = 36;

    explicit FormUscita(int& dialogAnswer, QWidget* parent = nullptr);

    QLabel* Picture = nullptr;                 // the background picture
    std::array<QPushButton*, 2> CBT{};         // 0 "&Si", 1 "&No"

    void CBT_Click(int index);

private:
    int& dialogAnswer_;
};
