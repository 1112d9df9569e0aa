-- Statistica.mdb, the database of Quevstat: the log folder of each counter, one table per counter
-- into which that counter's call log is imported, and the two tables that feed the report.
-- Field names keep the spelling the program writes; SQLite matches them without regard to case.
-- Column types use the vocabulary of platform/dao (LONG, DOUBLE, DATETIME, TEXT(n)).
--
-- The program never creates a table or the one row of PercorsiPostazioni: they ship with the file.

-- The log folder of each of counters 1..10: one row, only read and edited. Null or empty text
-- means that no folder is set; the counter folders window stores a cleared folder as empty text.
CREATE TABLE PercorsiPostazioni (
    Postazione1  TEXT(255),
    Postazione2  TEXT(255),
    Postazione3  TEXT(255),
    Postazione4  TEXT(255),
    Postazione5  TEXT(255),
    Postazione6  TEXT(255),
    Postazione7  TEXT(255),
    Postazione8  TEXT(255),
    Postazione9  TEXT(255),
    Postazione10 TEXT(255)
);
INSERT INTO PercorsiPostazioni DEFAULT VALUES;

-- One table per counter: the calls of its last import, in the order of the log (stored order,
-- no key, no index). numerochiamato and Orachiamata are stored as the log writes them.
CREATE TABLE Postazione1 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione2 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione3 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione4 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione5 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione6 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione7 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione8 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione9 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);
CREATE TABLE Postazione10 (
    numerochiamato  TEXT(50),
    Orachiamata     TEXT(50),
    DataChiamata    DATETIME,       -- the day of the call (date only)
    Tempointercorso LONG            -- minutes since the previous call
);

-- The rows of one printout, rebuilt at each print; the report designer declares its fields
-- from the first row.
CREATE TABLE AppoggioStampa (
    PostazioneNr        TEXT(10),       -- the counter as chosen on the window ("1".."10")
    PercorsoPostazione  TEXT(255),      -- the counter's log folder as shown on the window
    NumeroChiamato      TEXT(50),
    OraChiamata         TEXT(50),
    DataChiamata        DATETIME,
    TempoIntercorso     LONG,
    TempoMedio          DOUBLE,         -- the average interval of the printed calls, minutes
    DataSelezionata     TEXT(20)        -- the day listed (dd/mm/yyyy), or "Tutti"
);

-- Sample values for the report designer: its variables are declared from the first row. The
-- designer shows them in place of the fields when no print has filled AppoggioStampa yet.
CREATE TABLE AppoggioStampaLL (
    PostazioneNr        TEXT(10),       -- the counter as chosen on the window ("1".."10")
    PercorsoPostazione  TEXT(255),      -- the counter's log folder as shown on the window
    NumeroChiamato      TEXT(50),
    OraChiamata         TEXT(50),
    DataChiamata        DATETIME,
    TempoIntercorso     LONG,
    TempoMedio          DOUBLE,         -- the average interval of the printed calls, minutes
    DataSelezionata     TEXT(20)        -- the day listed (dd/mm/yyyy), or "Tutti"
);
INSERT INTO AppoggioStampaLL
    (PostazioneNr, PercorsoPostazione, NumeroChiamato, OraChiamata, DataChiamata, TempoIntercorso, TempoMedio, DataSelezionata)
    VALUES ('1', '/srv/quevora/cronologie/postazione1', '27', '10:42:15', '2012-03-12 00:00:00', 6, 5, '12/03/2012');
