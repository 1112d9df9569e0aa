-- QV3A.mdb, the second generation-3 settings file: the TV-news page and the call-panel
-- backgrounds. Same conventions as qv3_schema.sql. Both tables hold one fixed row, which the
-- programs only edit.

-- The TV-news page: a name shown to the user and the page's web address.
CREATE TABLE TG (
    NomeTG          TEXT(100),
    PercorsoURL     TEXT(255)
);

-- The picture behind the call panel for each screen size: a file name (no folder) of a .jpg in the
-- folder QV3Immagini under the program folder.
CREATE TABLE BGImages (
    Immagine1024    TEXT(255),
    Immagine1366    TEXT(255),
    Immagine1920    TEXT(255)
);
