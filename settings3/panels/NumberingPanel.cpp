/*
 * Builds and drives the counter-numbering panel: two columns of five counters, each with a flat
 * group holding a Singola and a Standard option, plus two restart-after-99 boxes and a save
 * button. Open reads each counter's numbering, selects it and records it in stored_. A click on an
 * option saves that counter's numbering at once. If the save fails, the pair goes back to the
 * value in stored_. The restart boxes are only ever written, by Salva2B_Click, from their current
 * ticks.
 */
#include "settings3/panels/NumberingPanel.h"

#include "platform/ui/OptionButton.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"
#include "settings_common/StartSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace quevset3 {

NumberingBox::NumberingBox(SettingsProgram& program, bool restartSingle, bool restartStandard, QWidget* parent)
    : StartPanel(program, QStringLiteral("BoxImpostazioni"), 1, QString(), parent)
{
    Label1 = makeCaption(2, QStringLiteral("Scegliere quali numerazioni utilizzare per le postazioni "),
                         {240, 300, 5055, 255});
    for (int column = 0; column < 2; ++column) {
        const int left = 120 + column * 2700;
        auto* single = ui::label(this, QStringLiteral("LabelSingola"), column, QStringLiteral("Singola"));
        ui::place(single, left + 1200, 660, 720, 255);
        auto* standard = ui::label(this, QStringLiteral("LabelStandard"), column, QStringLiteral("Standard"));
        ui::place(standard, left + 1860, 660, 780, 255);
        for (int row = 0; row < 5; ++row) {
            // Counter k runs 1..10: column 0 holds 1..5 and column 1 holds 6..10. For example, row
            // 2 of column 1 is counter 8, at top 960 + 2*450 = 1860.
            const int k = column * 5 + row + 1;
            const int top = 960 + row * 450;
            auto* caption = ui::label(this, QStringLiteral("LabelPostazione"), k,
                                      QStringLiteral("Postazione %1").arg(k));
            ui::place(caption, left, top + 60, 1140, 255);
            auto* pair = new QGroupBox(this);
            ui::name(pair, QStringLiteral("RRBox"), k - 1);
            ui::place(pair, left + 1140, top, 1380, 405);
            pair->setFlat(true);
            RRBox[size_t(k - 1)] = pair;
            for (int j = 0; j < 2; ++j) {
                // Counter k owns options 2k-2 (Singola) and 2k-1 (Standard). For counter 8 these
                // are RR1(14) and RR1(15).
                const int index = 2 * k - 2 + j;
                auto* rb = new ui::OptionButton(pair);
                ui::name(rb, QStringLiteral("RR1"), index);
                ui::place(rb, 300 + 660 * j, 60, 315, 285);
                connect(rb, &ui::OptionButton::Click, this, [this, index] { RR1_Click(index); });
                RR1[size_t(index)] = rb;
            }
        }
    }
    NOvantanoveA = new QCheckBox(QStringLiteral("Singola-Dopo 99 chiama 1"), this);
    ui::name(NOvantanoveA, QStringLiteral("NOvantanoveA"));
    ui::place(NOvantanoveA, 240, 3360, 3255, 315);
    NovantanoveB = new QCheckBox(QStringLiteral("Standard -Dopo 99 chiama 1"), this);
    ui::name(NovantanoveB, QStringLiteral("NovantanoveB"));
    ui::place(NovantanoveB, 240, 3720, 3255, 315);
    // The ticks come from the constructor's arguments and are never read again here.
    NOvantanoveA->setChecked(restartSingle);
    NovantanoveB->setChecked(restartStandard);
    Salva2B = ui::button(this, QStringLiteral("Salva2B"), -1, QStringLiteral("Salva Dati"), {3840, 4080, 1455, 495});
    connect(Salva2B, &QPushButton::clicked, this, [this] { Salva2B_Click(); });
}

void NumberingBox::showCounter(int counter, int option)
{
    // selectOption runs no click handler, so showing a value never saves it back.
    selectOption({RR1[size_t(2 * counter - 2)], RR1[size_t(2 * counter - 1)]}, option);
}

void NumberingBox::Open()
{
    const auto modes = settings_common::readCounterNumbering(program_, this);
    // A failed read leaves the options and stored_ as they were.
    if (!modes)
        return;
    // The loop stops at the shorter of the modes read and the ten pairs. Extra entries are
    // ignored, and pairs beyond the modes read keep their state.
    for (int k = 1; k <= int(modes->size()) && k <= int(stored_.size()); ++k) {
        // Any mode other than Single is shown as Standard.
        const int shown = (*modes)[size_t(k - 1)] == settings::Numbering::Single ? 0 : 1;
        showCounter(k, shown);
        stored_[size_t(k - 1)] = shown;
    }
}

void NumberingBox::RR1_Click(int index)
{
    // Clicks are checked against the configured counter count, capped at the ten pairs. When
    // numberingOption yields nothing, the click is ignored.
    const int counters = std::min(program_.generation.counters, int(stored_.size()));
    const auto option = settings_common::numberingOption(index, counters);
    if (!option)
        return;
    const int shown = option->mode == settings::Numbering::Single ? 0 : 1;
    // stored_ changes only after a successful save, so it always holds the last value known to be
    // stored.
    if (settings_common::saveCounterNumbering(program_, option->counter, option->mode, this))
        stored_[size_t(option->counter - 1)] = shown;
    else   // the pair shows what is stored again
        showCounter(option->counter, stored_[size_t(option->counter - 1)]);
}

void NumberingBox::Salva2B_Click()
{
    // Both ticks are saved together, exactly as they stand now.
    settings_common::saveRestartAfter99(program_, NOvantanoveA->isChecked(), NovantanoveB->isChecked(), this);
}

}  // namespace quevset3
