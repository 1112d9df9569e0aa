-- QV3.mdb, the generation-3 settings database written by Quevset3 for the generation-3 display
-- program: every table but TG and BGImages, which live in QV3A.mdb (qv3a_schema.sql). The programs
-- never create a table, a field or a fixed row: everything is here when the file ships. Field names
-- keep the spelling the programs write; SQLite matches them without regard to case, as the programs
-- expect.
--
-- Column types use the vocabulary of platform/dao (YESNO, SHORT, LONG, SINGLE, DOUBLE, DATETIME,
-- TEXT(n), LONGTEXT (long text; not MEMO, which SQLite would store as a number); INTEGER PRIMARY KEY
-- AUTOINCREMENT for an AutoNumber). Yes/No fields hold -1 (True) or 0 (False); the CHECK constraints
-- keep a stray 1 from ever being stored, since every reader compares with True (-1).

-- The single settings record of the display.
CREATE TABLE Configurazione (
    MisuraFormWH        SHORT,          -- 1 = 1024x768, 2 = 1366x768, 3 = 1920x1080
    MisuraFormLeft      SINGLE,         -- display window position, twips; 0 = first screen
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
    dindon              TEXT(255),      -- full path of the chime: a copy of a DinDon row
    cartellamp3         TEXT(255),      -- MP3 folder of the reception desk
    NovantanoveSingle   YESNO CHECK (NovantanoveSingle IN (-1, 0)),     -- single numbering: 1 after 99
    NovantanoveStandard YESNO CHECK (NovantanoveStandard IN (-1, 0)),   -- standard numbering: 1 after 99
    plyt                TEXT(255)       -- embed address of the default YouTube list (VideoYT.Url)
);

-- One record: start the display program by itself (FontBold) and whether it plays the chime
-- (Tipo: 3 = play it, 1 = do not).
CREATE TABLE Avviso (
    FontBold        YESNO CHECK (FontBold IN (-1, 0)),
    Tipo            SHORT
);

-- Chime sound files offered for choice, in the order they were added (no key, duplicates allowed).
CREATE TABLE DinDon (
    dindon          TEXT(255)
);

-- One record: the numbering of each of counters 1..10, "SG" single or "ST" standard.
CREATE TABLE PostazioneUtente (
    Posto1SS TEXT(2), Posto2SS TEXT(2), Posto3SS TEXT(2), Posto4SS TEXT(2), Posto5SS TEXT(2),
    Posto6SS TEXT(2), Posto7SS TEXT(2), Posto8SS TEXT(2), Posto9SS TEXT(2), Posto10SS TEXT(2)
);

-- Operators or services shown at the counters. Names are unique without regard to case.
CREATE TABLE Utenti (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    nominativo      TEXT(100) COLLATE NOCASE,
    percorsofoto    TEXT(255)
);
CREATE UNIQUE INDEX Utenti_nominativo ON Utenti (nominativo COLLATE NOCASE);

-- Internet radio stations. Names are unique without regard to case.
CREATE TABLE Radio (
    nomeradio       TEXT(100) COLLATE NOCASE,
    PercorsoURL     TEXT(255)
);
CREATE UNIQUE INDEX Radio_nomeradio ON Radio (nomeradio COLLATE NOCASE);

-- Towns known to the weather service (shipped, read only). Codice is the service's town code, see
-- qv3_comuni.sql for how the codes are made.
CREATE TABLE ComuniMeteo (
    Codice          TEXT(10),
    Comune          TEXT(100) COLLATE NOCASE,
    Provincia       TEXT(100),
    Regione         TEXT(100)
);
CREATE UNIQUE INDEX ComuniMeteo_Codice ON ComuniMeteo (Codice);
CREATE INDEX ComuniMeteo_Comune ON ComuniMeteo (Comune COLLATE NOCASE);

-- Decoration pictures: File is the picture's name inside the folder of its kind under the program
-- folder (Tipo 1 frames "QV3Decorazioni\Cornici", 2 banners "QV3Decorazioni\Banner", 3 elements
-- "QV3Decorazioni\Elementi"). The rows with an ID of 171 or less are the pictures that come with
-- the program and cannot be deleted; qv3_rows.sql starts the AutoNumber of added rows at 172.
CREATE TABLE Decorazioni (
    ID              INTEGER PRIMARY KEY AUTOINCREMENT,
    File            TEXT(255),
    Tipo            SHORT           -- 1 frame, 2 banner, 3 element
);

-- YouTube lists: title (typed in capitals) and embed address. Titles are unique without regard to
-- case, as the window's like test compares them.
CREATE TABLE VideoYT (
    Titolo          TEXT(255) COLLATE NOCASE,
    Url             TEXT(255)
);
CREATE UNIQUE INDEX VideoYT_Titolo ON VideoYT (Titolo COLLATE NOCASE);

-- Name and description of the 11 layouts, in stored order: the base layout, then Layout1..Layout10.
CREATE TABLE DescrizioneLayout (
    LayoutNome          TEXT(50),
    LayoutDescrizione   TEXT(255)
);

-- The layout tables LayoutBase and Layout1..Layout10 come from qv3_layout_table.sql.in, one
-- table per name, so that all eleven have the same columns.
