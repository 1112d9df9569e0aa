/*
 * Binds a data control to the radio stations and reads the current station's address back from it;
 * openRadioStations sets the database, then the source, then refreshes, in that order.
 */
#include "settings_data/RadioStations.h"

#include "platform/dao/DataControl.h"

namespace settings {

void openRadioStations(dao::DataControl& control, const dao::DatabaseFile& file)
{
    control.setDatabase(file);
    control.setRecordSource(kRadioStationsSource);
    control.refresh();
}

QString currentStationAddress(dao::DataControl& control)
{
    const QString field = QStringLiteral("PercorsoUrl");
    try {
        // Each missing piece, or a dao::Error, gives "" and is never raised.
        if (!control.hasRecordset())
            return {};
        dao::Recordset& rs = control.recordset();
        if (rs.eof() || rs.bof() || !rs.hasField(field))
            return {};
        return rs.text(field).trimmed();
    } catch (const dao::Error&) {
        return {};
    }
}

} // namespace settings
