-- The fixed rows of QV3.mdb and its sample lists (the town list is qv3_comuni.sql).
--
-- Paths of files that ship with the program are stored relative to the program folder, with "\"
-- between the names ('QV3DinDon\campanello.wav'). When scripts/prepare-folder lays out a program
-- folder with a fresh copy of the database, it turns every such relative path whose file is there
-- into the full path (program folder, "/", the relative path with "/" for "\"), as the programs
-- expect. Decorazioni and BGImages hold bare file names, which the programs join to their folder
-- themselves, and are not rewritten.

INSERT INTO Configurazione (MisuraFormWH, MisuraFormLeft, MisuraFormTop, qualelayout, meteo, MeteoCode,
                            playlistFoto, playlistVideo, tempo, tempochiamata, avviso, StringaScorrevole,
                            dindon, cartellamp3, NovantanoveSingle, NovantanoveStandard, plyt)
VALUES (3, 0, 0, 99, NULL, NULL,
        NULL, NULL, 8000, 5000, -1,
        'Benvenuti! Gli sportelli sono aperti dal lunedì al venerdì dalle 8:30 alle 12:30, il martedì e il giovedì anche dalle 15:00 alle 17:00. Vi preghiamo di tenere a portata di mano il vostro numero e un documento di identità.',
        'QV3DinDon\campanello.wav', NULL, 0, 0, NULL);

-- The display program starts by hand and plays the chime.
INSERT INTO Avviso (FontBold, Tipo) VALUES (0, 3);

-- The chimes that come with the program; the first one is the chime of Configurazione.
INSERT INTO DinDon (dindon) VALUES
    ('QV3DinDon\campanello.wav'),       -- two tones, G5 then E5, like a doorbell
    ('QV3DinDon\tre_toni.wav'),         -- three rising tones, C5 E5 G5, as in stations and airports
    ('QV3DinDon\gong.wav'),             -- a soft low gong, two strokes
    ('QV3DinDon\carillon.wav'),         -- three falling bell tones, G5 E5 C5
    ('doorbell2.wav');                  -- the chime of the generation-2 display

-- Every counter starts with standard numbering.
INSERT INTO PostazioneUtente (Posto1SS, Posto2SS, Posto3SS, Posto4SS, Posto5SS,
                              Posto6SS, Posto7SS, Posto8SS, Posto9SS, Posto10SS)
VALUES ('ST', 'ST', 'ST', 'ST', 'ST', 'ST', 'ST', 'ST', 'ST', 'ST');

-- Demo operators (the same people as in QV2.mdb, with their demo photos) and two services.
INSERT INTO Utenti (nominativo, percorsofoto) VALUES
    ('Giulia Bianchi', 'Demo\Operatori\operatore1.jpg'),
    ('Marco Rossi', 'Demo\Operatori\operatore2.jpg'),
    ('Francesca Esposito', 'Demo\Operatori\operatore3.jpg'),
    ('Luca Romano', 'Demo\Operatori\operatore4.jpg'),
    ('Chiara Colombo', 'Demo\Operatori\operatore5.jpg'),
    ('Alessandro Ricci', 'Demo\Operatori\operatore6.jpg'),
    ('Sara Marino', 'Demo\Operatori\operatore7.jpg'),
    ('Davide Greco', 'Demo\Operatori\operatore8.jpg'),
    ('Ufficio Anagrafe', ''),
    ('Servizi Sociali', '');

INSERT INTO Radio (nomeradio, PercorsoURL) VALUES
    ('Rai Radio 1', 'https://www.raiplaysound.it/radio1'),
    ('Rai Radio 2', 'https://www.raiplaysound.it/radio2'),
    ('Rai Radio 3', 'https://www.raiplaysound.it/radio3'),
    ('Radio Classica', 'https://www.radioclassica.eu/'),
    ('Isoradio', 'https://www.raiplaysound.it/isoradio');

-- The decoration pictures that come with the program, in QV3Decorazioni\Cornici, \Banner and
-- \Elementi. Their IDs stay at or below 171, the mark of a shipped picture that cannot be deleted.
INSERT INTO Decorazioni (ID, File, Tipo) VALUES
    (1, 'stondata.gif', 1),             -- the rounded frame of a decoration not yet chosen
    (2, 'cornice_argento.gif', 1),
    (3, 'cornice_oro.gif', 1),
    (4, 'cornice_legno.gif', 1),
    (5, 'cornice_doppia.gif', 1),
    (6, 'banner_benvenuti.gif', 2),
    (7, 'banner_orari.gif', 2),
    (8, 'banner_attesa.gif', 2),
    (9, 'banner_informazioni.gif', 2),
    (10, 'freccia.gif', 3),
    (11, 'stella.gif', 3),
    (12, 'orologio.gif', 3),
    (13, 'informazioni.gif', 3),
    (14, 'fiore.gif', 3);
-- Pictures added by the user get IDs from 172 on.
UPDATE sqlite_sequence SET seq = 171 WHERE name = 'Decorazioni';

-- The library writes row 1 back with these two texts whenever it saves.
INSERT INTO DescrizioneLayout (LayoutNome, LayoutDescrizione) VALUES
    ('Layout Base', '&Layout di Esempio o utile per la copia'),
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

-- ---- The base layout ---------------------------------------------------------------------------
--
-- For a 1920 x 1080 screen (28800 x 16200 twips); places below are in pixels and stored times 15
-- (twips per pixel). Its background picture QV3SfondiHD\FH_grigio_8post_.jpg is drawn by the build
-- from these rows, with a panel behind every counter card and every box, so the two always line up.
--
--   header    title and subtitle across the top
--   left      ten counter cards in two columns of five (counters 1-5 left, 6-10 right), each
--             590 x 150: photo | number | counter name over operator name over state
--   right     slideshow (4:3), then the date over a large clock, each group on a panel as wide
--             and with the same margins as the cards
--   bottom    the scrolling text on a band across the screen
--   hidden    weather, video, TV-news and YouTube boxes in the slideshow's place and the news box
--             under it, for a user layout that shows one of them instead; the 25 decorations parked
--             below the screen (as the editor parks a deleted one) with the rounded frame
--
-- Colours are 0x00BBGGRR.
CREATE TEMP TABLE BaseRows (
    pos INTEGER PRIMARY KEY,
    DescCampo, "Top", "Left", Testo, NomeFont, DimFont, FontBold, FontItalic, ColoreSfondo, ColoreTesto,
    Allineamento, Altezza, Larghezza, Visibile, PercorsoImmagine, SfondoTestoTrasparente
);

-- The five elements of a counter card, placed from the card's top-left corner (pixels). The texts
-- over the card's grey panel are transparent; the number sits opaque on its dark cell.
CREATE TEMP TABLE CardPart (
    j INTEGER PRIMARY KEY,     -- 0 number, 1 counter name, 2 operator name, 3 state, 4 photo
    label, dx, dy, h, w, testo, size, bold, italic, back, fore, align, transparent
);
INSERT INTO CardPart VALUES
--   j  label                     dx   dy    h    w  testo           pt  bold ital  back        fore        al  transp
    (0, 'Numero Postazione ',    124,  10, 130, 176, '0',            54,  -1,  0, 0x00211D1B, 0x003CC8FF, 2,  0),
    (1, 'Nome Postazione ',      310,  10,  46, 270, 'Postazione ',  22,  -1,  0, 0x00574F4A, 0x00FFFFFF, 0, -1),
    (2, 'Operatore Postazione ', 310,  58,  38, 270, 'Operatore',    16,   0, -1, 0x00574F4A, 0x00DED7D2, 0, -1),
    (3, 'Stato Postazione ',     310,  98,  42, 270, 'Attendere...', 18,  -1,  0, 0x00574F4A, 0x008CE678, 0, -1),
    (4, 'Foto Operatore ',        10,  10, 130, 104, '',             10,   0,  0, 0x00373230, 0x00FFFFFF, 0,  0);

-- Counter k's card: column (k-1) / 5 at x = 30 + 610 * column, row (k-1) % 5 at y = 160 + 162 * row.
-- Its texts are rows 4(k-1)+j for counters 1-8 and 75+4(k-9)+j for counters 9-10; its photo is row
-- 31+k for counters 1-8 and 74+k for counters 9-10.
WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 10)
INSERT INTO BaseRows
SELECT CASE WHEN p.j = 4 THEN CASE WHEN k.n <= 8 THEN 31 + k.n ELSE 74 + k.n END
            ELSE CASE WHEN k.n <= 8 THEN 4 * (k.n - 1) + p.j ELSE 75 + 4 * (k.n - 9) + p.j END END,
       p.label || k.n,
       (160 + 162 * ((k.n - 1) % 5) + p.dy) * 15,
       (30 + 610 * ((k.n - 1) / 5) + p.dx) * 15,
       CASE p.j WHEN 1 THEN p.testo || k.n ELSE p.testo END,
       'DejaVu Sans', p.size, p.bold, p.italic, p.back, p.fore, p.align,
       p.h * 15, p.w * 15, -1, NULL, p.transparent
FROM k, CardPart AS p;

INSERT INTO BaseRows VALUES
--   pos DescCampo                  Top        Left        Testo
    (40, 'Titolo',                 18 * 15,   40 * 15,   'Benvenuti allo Sportello del Cittadino',
         'DejaVu Sans', 34, -1, 0, 0x00252119, 0x00FFFFFF, 2, 70 * 15, 1840 * 15, -1, NULL, -1),
    (41, 'Sottotitolo',            88 * 15,   40 * 15,   'Attendete la chiamata del vostro numero',
         'DejaVu Sans', 20, 0, -1, 0x00252119, 0x00D4CDC8, 2, 44 * 15, 1840 * 15, -1, NULL, -1),
    (42, 'Data',                  675 * 15, 1260 * 15,   'mercoledì 30 settembre 2026',
         'DejaVu Sans', 24, 0, 0, 0x00574F4A, 0x00FFFFFF, 2, 60 * 15, 620 * 15, -1, NULL, -1),
    (43, 'Orario',                740 * 15, 1260 * 15,   '12:00',
         'DejaVu Sans', 96, -1, 0, 0x00574F4A, 0x003CC8FF, 2, 208 * 15, 620 * 15, -1, NULL, -1),
    (44, 'Immagini',              170 * 15, 1260 * 15,   '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 465 * 15, 620 * 15, -1, NULL, 0),
    -- The weather box is always 6760 x 5055 twips; its stored size says the same.
    (45, 'Meteo',                 170 * 15, 1880 * 15 - 6760, '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 5055, 6760, 0, NULL, 0),
    (46, 'Video',                 170 * 15, 1260 * 15,   '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 465 * 15, 620 * 15, 0, NULL, 0),
    -- Relative to the program folder; prepare-folder makes it a full path.
    (47, 'Immagine di Sfondo',      0,          0,       '',
         'DejaVu Sans', 10, 0, 0, 0x00332E2B, 0x00FFFFFF, 0, 16200, 28800, -1, 'QV3SfondiHD\FH_grigio_8post_.jpg', 0),
    -- The text comes from Configurazione.StringaScorrevole; Testo is only shown before the first step.
    (48, 'Testo Scorrevole',      985 * 15,    0,        '',
         'DejaVu Sans', 26, -1, 0, 0x001E1A18, 0x00FFFFFF, 0, 60 * 15, 1920 * 15, -1, NULL, 0),
    (49, 'Colore Sfondo',           0,          0,       '',
         'DejaVu Sans', 10, 0, 0, 0x00332E2B, 0x00FFFFFF, 0, 16200, 28800, -1, NULL, 0),
    -- The TV-news and YouTube boxes take the slideshow's place; the news box (only its place is
    -- stored; it is 7590 x 1380 twips) lies under it.
    (85, 'TG Online',             170 * 15, 1260 * 15,   '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 465 * 15, 620 * 15, 0, NULL, 0),
    (86, 'News',                  675 * 15, 1260 * 15,   '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 1380, 7590, 0, NULL, 0),
    (87, 'YouTube',               170 * 15, 1260 * 15,   '',
         'DejaVu Sans', 10, 0, 0, 0x00373230, 0x00FFFFFF, 0, 465 * 15, 620 * 15, 0, NULL, 0);

-- Decorations 1..25 (rows 50..74): hidden below the screen at the size the editor gives a new one,
-- in front of the other elements, with the rounded frame the editor shows for them.
WITH RECURSIVE n(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM n WHERE n < 25)
INSERT INTO BaseRows
SELECT 49 + n, 'Decorazione ' || n, 17000, 0, '', 'DejaVu Sans', 10, -1, 0, 0x00000000, 0x00FFFFFF, 0,
       1305, 1905, 0, 'QV3Decorazioni\Cornici\stondata.gif', 0
FROM n;

INSERT INTO LayoutBase
SELECT DescCampo, "Top", "Left", Testo, NomeFont, DimFont, FontBold, FontItalic, ColoreSfondo, ColoreTesto,
       Allineamento, Altezza, Larghezza, Visibile, PercorsoImmagine, SfondoTestoTrasparente
FROM BaseRows ORDER BY pos;

DROP TABLE BaseRows;
DROP TABLE CardPart;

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
