-- The fixed rows of QV2.mdb and its sample lists. Paths that depend on where the program folder
-- lies (photos, playlists, the background picture, the chime) are left empty or relative here;
-- scripts/prepare-folder fills them in when it lays out a program folder.

INSERT INTO Configurazione (MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, meteo, MeteoCode,
                            playlistFoto, playlistVideo, tempo, tempochiamata, avviso, StringaScorrevole,
                            dindon, cartellamp3, NumerazioneSingola)
VALUES (3, 0, 0, 99, NULL, NULL,
        NULL, NULL, 8000, 5000, -1,
        'Benvenuti! Gli sportelli sono aperti dal lunedì al venerdì dalle 8:30 alle 12:30, il martedì e il giovedì anche dalle 15:00 alle 17:00. Vi preghiamo di tenere a portata di mano il vostro numero e un documento di identità.',
        NULL, NULL, 0);

-- No counter has an operator until the reception desk assigns one.
INSERT INTO PostazioneUtente (Posto1ID, Posto2ID, Posto3ID, Posto4ID, Posto5ID, Posto6ID, Posto7ID, Posto8ID)
VALUES (0, 0, 0, 0, 0, 0, 0, 0);

-- Demo operators; their photos are set by scripts/prepare-folder (Demo/Operatori/operatoreN.jpg,
-- N = the row's ID).
INSERT INTO Utenti (nominativo, percorsofoto) VALUES
    ('Giulia Bianchi', NULL),
    ('Marco Rossi', NULL),
    ('Francesca Esposito', NULL),
    ('Luca Romano', NULL),
    ('Chiara Colombo', NULL),
    ('Alessandro Ricci', NULL),
    ('Sara Marino', NULL),
    ('Davide Greco', NULL);

INSERT INTO Radio (nomeradio, PercorsoURL) VALUES
    ('Rai Radio 1', 'https://www.raiplaysound.it/radio1'),
    ('Rai Radio 2', 'https://www.raiplaysound.it/radio2'),
    ('Rai Radio 3', 'https://www.raiplaysound.it/radio3'),
    ('Radio Classica', 'https://www.radioclassica.eu/'),
    ('Isoradio', 'https://www.raiplaysound.it/isoradio');

-- The chime that comes with the program; prepare-folder turns the name into a full path.
INSERT INTO DinDon (dindon) VALUES ('doorbell2.wav');

-- A sample of the town list (ISTAT municipality codes).
INSERT INTO ComuniMeteo (Codice, Comune, Provincia, Regione) VALUES
    ('001272', 'Torino', 'Torino', 'Piemonte'),
    ('010025', 'Genova', 'Genova', 'Liguria'),
    ('015146', 'Milano', 'Milano', 'Lombardia'),
    ('017029', 'Brescia', 'Brescia', 'Lombardia'),
    ('023091', 'Verona', 'Verona', 'Veneto'),
    ('027042', 'Venezia', 'Venezia', 'Veneto'),
    ('028060', 'Padova', 'Padova', 'Veneto'),
    ('032006', 'Trieste', 'Trieste', 'Friuli-Venezia Giulia'),
    ('034027', 'Parma', 'Parma', 'Emilia-Romagna'),
    ('035033', 'Reggio nell''Emilia', 'Reggio Emilia', 'Emilia-Romagna'),
    ('037006', 'Bologna', 'Bologna', 'Emilia-Romagna'),
    ('048017', 'Firenze', 'Firenze', 'Toscana'),
    ('054039', 'Perugia', 'Perugia', 'Umbria'),
    ('058091', 'Roma', 'Roma', 'Lazio'),
    ('066049', 'L''Aquila', 'L''Aquila', 'Abruzzo'),
    ('063049', 'Napoli', 'Napoli', 'Campania'),
    ('072006', 'Bari', 'Bari', 'Puglia'),
    ('080063', 'Reggio di Calabria', 'Reggio Calabria', 'Calabria'),
    ('082053', 'Palermo', 'Palermo', 'Sicilia'),
    ('087015', 'Catania', 'Catania', 'Sicilia'),
    ('092009', 'Cagliari', 'Cagliari', 'Sardegna');

INSERT INTO DescrizioneLayout (LayoutNome, LayoutDescrizione) VALUES
    ('Layout Base', 'Layout di Esempio o utile per la copia'),
    ('Layout 1', 'Copia del Layout Base'),
    ('Layout 2', 'Copia del Layout Base'),
    ('Layout 3', 'Copia del Layout Base'),
    ('Layout 4', 'Copia del Layout Base'),
    ('Layout 5', 'Copia del Layout Base'),
    ('Layout 6', 'Copia del Layout Base'),
    ('Layout 7', 'Copia del Layout Base'),
    ('Layout 8', 'Copia del Layout Base'),
    ('Layout 9', 'Copia del Layout Base'),
    ('Layout 10', 'Copia del Layout Base');

INSERT INTO versione (numero, data) VALUES ('2.0.0', '12/12/2026');

-- The base layout, for a 1920 x 1080 screen (28800 x 16200 twips). Every place below is written in
-- pixels times 15 (twips per pixel). The window's frame takes some pixels off the 1080, so nothing
-- reaches below pixel 1030.
--
--   header      title and subtitle across the top
--   left        eight counter rows, 100 px apart: photo | number | counter name over operator | state
--   right       slideshow (4:3), then the date and a large clock
--   bottom      the scrolling text on a band across the screen
--   hidden      weather box and video box, placed at the top of the right column for a user layout
--               that shows them instead of the slideshow
--
-- Colours are 0x00BBGGRR.
CREATE TEMP TABLE BaseRows (
    pos INTEGER PRIMARY KEY,
    DescCampo, "Top", "Left", Testo, NomeFont, DimFont, FontBold, FontItalic, ColoreSfondo, ColoreTesto,
    Allineamento, Altezza, Larghezza, Visibile, PercorsoImmagine, SfondoTestoTrasparente
);

-- Rows 0..31: counter k (0-based) owns rows 4k (number), 4k+1 (counter name), 4k+2 (operator name)
-- and 4k+3 (state).
WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 7),
     j(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM j WHERE n < 3)
INSERT INTO BaseRows
SELECT 4 * k.n + j.n,
       CASE j.n WHEN 0 THEN 'Numero Sportello ' WHEN 1 THEN 'Nome Sportello '
                WHEN 2 THEN 'Operatore Sportello ' ELSE 'Stato Sportello ' END || (k.n + 1),
       (160 + 100 * k.n + CASE j.n WHEN 2 THEN 46 ELSE 0 END) * 15,               -- Top
       CASE j.n WHEN 0 THEN 130 WHEN 3 THEN 790 ELSE 340 END * 15,                -- Left
       CASE j.n WHEN 0 THEN '0' WHEN 1 THEN 'Sportello ' || (k.n + 1)
                WHEN 2 THEN 'Non assegnato' ELSE '' END,                          -- Testo
       'DejaVu Sans',
       CASE j.n WHEN 0 THEN 44 WHEN 1 THEN 24 WHEN 2 THEN 18 ELSE 22 END,         -- DimFont
       CASE j.n WHEN 2 THEN 0 ELSE -1 END,                                        -- FontBold
       CASE j.n WHEN 2 THEN -1 ELSE 0 END,                                        -- FontItalic
       CASE j.n WHEN 0 THEN 0x0028160A ELSE 0x00663A18 END,                       -- ColoreSfondo
       CASE j.n WHEN 0 THEN 0x0000CCFF WHEN 1 THEN 0x00FFFFFF
                WHEN 2 THEN 0x00F5D7BE ELSE 0x008CE678 END,                       -- ColoreTesto
       2,                                                                         -- centred
       CASE j.n WHEN 1 THEN 46 WHEN 2 THEN 46 ELSE 92 END * 15,                   -- Altezza
       CASE j.n WHEN 0 THEN 200 WHEN 3 THEN 290 ELSE 440 END * 15,                -- Larghezza
       -1, NULL, 0
FROM k, j;

-- Rows 32..39: the operator photos, at the left of each counter row.
WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 7)
INSERT INTO BaseRows
SELECT 32 + k.n, 'Foto Operatore ' || (k.n + 1), (160 + 100 * k.n) * 15, 40 * 15, '', 'DejaVu Sans', 10, 0, 0,
       0x0028160A, 0x00FFFFFF, 0, 92 * 15, 80 * 15, -1, NULL, 0
FROM k;

INSERT INTO BaseRows VALUES
    (40, 'Titolo', 15 * 15, 40 * 15, 'Benvenuti allo Sportello del Cittadino', 'DejaVu Sans', 34, -1, 0,
         0x0040230C, 0x00FFFFFF, 0, 70 * 15, 1840 * 15, -1, NULL, -1),
    (41, 'Sottotitolo', 85 * 15, 40 * 15, 'Attendete la chiamata del vostro numero', 'DejaVu Sans', 20, 0, -1,
         0x0040230C, 0x00F5D7BE, 0, 45 * 15, 1840 * 15, -1, NULL, -1),
    (42, 'Data', 745 * 15, 1120 * 15, 'mercoledì 30 settembre 2026', 'DejaVu Sans', 26, 0, 0,
         0x0040230C, 0x00FFFFFF, 2, 55 * 15, 760 * 15, -1, NULL, -1),
    (43, 'Orario', 800 * 15, 1120 * 15, '12:00', 'DejaVu Sans', 80, -1, 0,
         0x0040230C, 0x0000CCFF, 2, 150 * 15, 760 * 15, -1, NULL, -1),
    (44, 'Immagini', 160 * 15, 1120 * 15, '', 'DejaVu Sans', 10, 0, 0,
         0x0040230C, 0x00FFFFFF, 0, 570 * 15, 760 * 15, -1, NULL, 0),
    -- The weather box is always 6760 x 5055 twips; its stored size says the same.
    (45, 'Meteo', 160 * 15, 1880 * 15 - 6760, '', 'DejaVu Sans', 10, 0, 0,
         0x0040230C, 0x00FFFFFF, 0, 5055, 6760, 0, NULL, 0),
    (46, 'Video', 160 * 15, 1120 * 15, '', 'DejaVu Sans', 10, 0, 0,
         0x0040230C, 0x00FFFFFF, 0, 428 * 15, 760 * 15, 0, NULL, 0),
    -- Relative to the program folder; prepare-folder makes it a full path.
    (47, 'Immagine di Sfondo', 0, 0, '', 'DejaVu Sans', 10, 0, 0,
         0x0040230C, 0x00FFFFFF, 0, 16200, 28800, -1, 'Sfondi\sfondo_base_1920.jpg', 0),
    -- The text comes from Configurazione.StringaScorrevole; Testo is only shown before the first step.
    (48, 'Testo Scorrevole', 975 * 15, 0, '', 'DejaVu Sans', 26, -1, 0,
         0x001E1496, 0x00FFFFFF, 0, 55 * 15, 1920 * 15, -1, NULL, 0),
    (49, 'Colore Sfondo', 0, 0, '', 'DejaVu Sans', 10, 0, 0,
         0x0040230C, 0x00FFFFFF, 0, 16200, 28800, -1, NULL, 0);

INSERT INTO LayoutBase
SELECT DescCampo, "Top", "Left", Testo, NomeFont, DimFont, FontBold, FontItalic, ColoreSfondo, ColoreTesto,
       Allineamento, Altezza, Larghezza, Visibile, PercorsoImmagine, SfondoTestoTrasparente
FROM BaseRows ORDER BY pos;

DROP TABLE BaseRows;

-- The user layouts start as copies of the base layout, row for row in the same order.
INSERT INTO Layout1 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout2 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout3 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout4 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout5 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout6 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout7 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout8 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout9 SELECT * FROM LayoutBase ORDER BY rowid;
INSERT INTO Layout10 SELECT * FROM LayoutBase ORDER BY rowid;
