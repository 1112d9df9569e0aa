// The numbering panel: single or standard numbering of each counter, and the restart after 99.
#include "settings3/SplasModule.h"
#include "settings3/panels/StartPanelParts.h"

#include "platform/dao/RecordsetModel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"
#include "settings3/StartPictures.h"
#include "settings_common/BoundGrid.h"
#include "settings_common/ChimeList.h"
#include "settings_common/DisplayOptions.h"
#include "settings_common/SettingsProgram.h"
#include "settings_common/SettingsStore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace quevset3 {


void SplasModule::buildNumberingPanel()
{
    QGroupBox* box = makePanel(QStringLiteral("BoxImpostazioni"), NumberingPanel);
    Label1[2] = ui::label(box, QStringLiteral("Label1"), 2,
                          QStringLiteral("Scegliere quali numerazioni utilizzare per le postazioni "),
                          {240, 300, 5055, 255});
    Label1[2]->setWordWrap(true);
    Label1[2]->installEventFilter(this);
    for (int column = 0; column < 2; ++column) {
        const int left = 120 + column * 2700;
        auto* single = ui::label(box, QStringLiteral("LabelSingola"), column, QStringLiteral("Singola"));
        ui::place(single, left + 1200, 660, 720, 255);
        auto* standard = ui::label(box, QStringLiteral("LabelStandard"), column, QStringLiteral("Standard"));
        ui::place(standard, left + 1860, 660, 780, 255);
        for (int row = 0; row < 5; ++row) {
            const int k = column * 5 + row + 1;
            const int top = 960 + row * 450;
            auto* caption = ui::label(box, QStringLiteral("LabelPostazione"), k,
                                      QStringLiteral("Postazione %1").arg(k));
            ui::place(caption, left, top + 60, 1140, 255);
            auto* pair = new QGroupBox(box);
            ui::name(pair, QStringLiteral("RRBox"), k - 1);
            ui::place(pair, left + 1140, top, 1380, 405);
            pair->setFlat(true);
            RRBox[size_t(k - 1)] = pair;
            for (int j = 0; j < 2; ++j) {
                const int index = 2 * k - 2 + j;
                auto* rb = new QRadioButton(pair);
                ui::name(rb, QStringLiteral("RR1"), index);
                ui::place(rb, 300 + 660 * j, 60, 315, 285);
                connect(rb, &QRadioButton::clicked, this, [this, index] { RR1_Click(index); });
                RR1[size_t(index)] = rb;
            }
        }
    }
    NOvantanoveA = new QCheckBox(QStringLiteral("Singola-Dopo 99 chiama 1"), box);
    ui::name(NOvantanoveA, QStringLiteral("NOvantanoveA"));
    ui::place(NOvantanoveA, 240, 3360, 3255, 315);
    NovantanoveB = new QCheckBox(QStringLiteral("Standard -Dopo 99 chiama 1"), box);
    ui::name(NovantanoveB, QStringLiteral("NovantanoveB"));
    ui::place(NovantanoveB, 240, 3720, 3255, 315);
    NOvantanoveA->setChecked(restartSingle_);
    NovantanoveB->setChecked(restartStandard_);
    Salva2B = ui::button(box, QStringLiteral("Salva2B"), -1, QStringLiteral("Salva Dati"), {3840, 4080, 1455, 495});
    connect(Salva2B, &QPushButton::clicked, this, [this] { Salva2B_Click(); });
}

void SplasModule::setRestartAfter99(bool single, bool standard)
{
    restartSingle_ = single;
    restartStandard_ = standard;
    if (NOvantanoveA) {
        NOvantanoveA->setChecked(single);
        NovantanoveB->setChecked(standard);
    }
}

void SplasModule::ShowNumberingPanel()
{
    ShowSettingsPanel(QStringLiteral("Gestione Numerazione"), QStringLiteral("1"), settingsPanel(NumberingPanel));
    const auto modes = settings_common::readCounterNumbering(program_, this);
    if (!modes)
        return;
    for (int k = 1; k <= int(modes->size()) && k <= 10; ++k) {
        const int shown = (*modes)[size_t(k - 1)] == settings::Numbering::Single ? 0 : 1;
        selectOption({RR1[size_t(2 * k - 2)], RR1[size_t(2 * k - 1)]}, shown);
        storedSeats_[size_t(k - 1)] = shown;
    }
}

void SplasModule::RR1_Click(int index)
{
    if (index < 0 || index >= 2 * program_.generation.counters)
        return;
    const int k = index / 2 + 1;
    const bool single = index % 2 == 0;
    if (settings_common::saveCounterNumbering(program_, k, single ? settings::Numbering::Single
                                                                  : settings::Numbering::Standard, this))
        storedSeats_[size_t(k - 1)] = single ? 0 : 1;
    else   // the pair shows what is stored again
        selectOption({RR1[size_t(2 * k - 2)], RR1[size_t(2 * k - 1)]}, storedSeats_[size_t(k - 1)]);
}

void SplasModule::Salva2B_Click()
{
    settings_common::saveConfigurazione(program_,
                                        {{settings::ConfigField::NovantanoveSingle, NOvantanoveA->isChecked()},
                                         {settings::ConfigField::NovantanoveStandard, NovantanoveB->isChecked()}},
                                        this);
}

}  // namespace quevset3
