-- QV2.mdb, the generation-2 settings database: the tables that the display server, the operator
-- consoles and Quevset2 share. Field names keep the spelling the programs write; SQLite matches
-- them without regard to case, as the programs expect.
--
-- Column types use the vocabulary of platform/dao (YESNO, SHORT, LONG, SINGLE, DOUBLE, DATETIME,
-- TEXT(n), LONGTEXT (long text; not MEMO, which SQLite would store as a number); INTEGER PRIMARY KEY AUTOINCREMENT for an AutoNumber). Yes/No fields hold -1 (True)
-- or 0 (False); the CHECK constraints keep a stray 1 from ever being stored, since every reader
-- compares with True (-1).

-- The single settings record of the display.
CREATE TABLE Configurazione (
    MisuraFormWH        SHORT,          -- 1 = 1024x768, 2 = 1366x768, 3 = 1920x1080
    MisuraFormLeft      SINGLE,         -- display window position, twips
    MisuraFormTop       SINGLE,
    qualelayout         LONG,           -- 99 = LayoutBase (only as shipped), 1..10 = Layout1..Layout10
    meteo               TEXT(255),      -- full address of the weather box page
    MeteoCode           TEXT(50),       -- ComuniMeteo.Codice of the chosen town
    playlistFoto        TEXT(255),      -- full path of the default photo playlist (.qvi)
    playlistVideo       TEXT(255),      -- full path of the default video playlist (.qvv)
    tempo               DOUBLE,         -- slideshow interval, ms
    tempochiamata       DOUBLE,         -- call poll interval, ms
    avviso              YESNO CHECK (avviso IN (-1, 0)),
    StringaScorrevole   LONGTEXT,       -- the scrolling text line (a text column: "00123" stays text)
    dindon              TEXT(255),      -- full path of the chime; Null = doorbell2.wav of the program folder
    cartellamp3         TEXT(255),      -- MP3 folder of the reception desk
    NumerazioneSingola  YESNO CHECK (NumerazioneSingola IN (-1, 0))
);

-- The operator at each of counters 1..8 (Utenti.ID; 0 or an unknown ID = no operator).
CREATE TABLE PostazioneUtente (
    Posto1ID LONG, Posto2ID LONG, Posto3ID LONG, Posto4ID LONG,
    Posto5ID LONG, Posto6ID LONG, Posto7ID LONG, Posto8ID LONG
);

-- Names that must be unique (operators, stations): the column and its unique index use SQLite's
-- NOCASE, which the sqlite3 tool knows, so the tool can still write the file; NOCASE folds only
-- A..Z, and the database layer enforces the same index for every letter ("Nicolò" = "NICOLÒ") on
-- each insert and update it makes (see platform/dao/Dao.h). Never name the layer's JET collation here.

-- Operators or services shown at the counters. Names are unique without regard to case.
CREATE TABLE Utenti (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    nominativo      TEXT(100) COLLATE NOCASE,
    percorsofoto    TEXT(255)
);
CREATE UNIQUE INDEX Utenti_nominativo ON Utenti (nominativo COLLATE NOCASE);

-- Internet radio stations of the reception desk. Names are unique without regard to case.
CREATE TABLE Radio (
    nomeradio       TEXT(100) COLLATE NOCASE,
    PercorsoURL     TEXT(255)
);
CREATE UNIQUE INDEX Radio_nomeradio ON Radio (nomeradio COLLATE NOCASE);

-- Chime sound files offered for choice.
CREATE TABLE DinDon (
    dindon          TEXT(255)
);

-- Towns known to the weather service (shipped, read only).
CREATE TABLE ComuniMeteo (
    Codice          TEXT(10),
    Comune          TEXT(100) COLLATE NOCASE,
    Provincia       TEXT(100),
    Regione         TEXT(100)
);
CREATE INDEX ComuniMeteo_Comune ON ComuniMeteo (Comune COLLATE NOCASE);

-- Name and description of the 11 layouts, in stored order: the base layout, then Layout1..Layout10.
CREATE TABLE DescrizioneLayout (
    LayoutNome          TEXT(50),
    LayoutDescrizione   TEXT(255)
);

-- Version of this database, shown by the display server's information windows.
CREATE TABLE versione (
    numero          TEXT(50),
    data            TEXT(50)
);

-- The layout tables LayoutBase and Layout1..Layout10 come from qv2_layout_table.sql.in, one
-- table per name, so that all eleven have the same columns.
