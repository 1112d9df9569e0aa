-- The fixed rows of QV3A.mdb.

-- The TV-news page that the TV-news box shows until the user sets another.
INSERT INTO TG (NomeTG, PercorsoURL) VALUES ('Rai News 24', 'https://www.raiplay.it/dirette/rainews24');

-- The call-panel background of each screen size: pictures that come with the program in the
-- folder QV3Immagini (a blue one, chosen here, and a sunset one per size).
INSERT INTO BGImages (Immagine1024, Immagine1366, Immagine1920)
VALUES ('chiamata_blu_1024.jpg', 'chiamata_blu_1366.jpg', 'chiamata_blu_1920.jpg');
