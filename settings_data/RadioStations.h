#pragma once
// The radio stations of the settings table `Radio` (NomeRadio, PercorsoURL) as the reception desk's
// radio panel lists them: its grid stays bound to a data control, which this opens on the stations
// in name order; the address of the station the control stands on is read here as well.
#include <QString>

namespace dao { class DataControl; struct DatabaseFile; }

namespace settings {

// The record source of the stations: every station, by name.
inline const QString kRadioStationsSource = QStringLiteral("select * from Radio order by [NomeRadio]");

// Opens `control` on the stations of the database `file` (with its wait), the first station current.
// Throws dao::Error when the file or the table cannot be read; the control then keeps what it held.
void openRadioStations(dao::DataControl& control, const dao::DatabaseFile& file);

// The address (PercorsoURL, without blanks around it) of the station `control` stands on; empty
// when there is none: no station, a Null address, no such field, or a control never opened.
QString currentStationAddress(dao::DataControl& control);

} // namespace settings
