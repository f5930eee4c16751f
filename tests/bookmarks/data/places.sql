
CREATE TABLE moz_places (id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR);
CREATE TABLE moz_bookmarks (id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER,
                            position INTEGER, title LONGVARCHAR, guid TEXT UNIQUE);
INSERT INTO moz_places VALUES (1, 'https://harbour.example/', 'Harbour'), (2, 'https://ferry.example/times', NULL),
  (3, 'https://walks.example/cliff', 'Cliff'), (4, 'place:sort=8&maxResults=10', NULL),
  (5, 'https://tagged.example/', NULL);
INSERT INTO moz_bookmarks VALUES
  (1, 2, NULL, 0, 0, '', 'root________'),
  (2, 2, NULL, 1, 0, 'menu', 'menu________'),
  (3, 2, NULL, 1, 1, 'toolbar', 'toolbar_____'),
  (4, 2, NULL, 1, 2, 'tags', 'tags________'),
  (5, 2, NULL, 1, 3, 'unfiled', 'unfiled_____'),
  (10, 1, 1, 3, 2, 'Harbour & quay', 'b1'),
  (11, 1, 2, 3, 0, 'Ferry times', 'b2'),
  (12, 3, NULL, 3, 1, NULL, 's1'),
  (13, 2, NULL, 2, 0, 'Walks', 'f1'),
  (14, 1, 3, 13, 0, NULL, 'b3'),
  (15, 1, 4, 5, 0, 'Most visited', 'q1'),
  (16, 2, NULL, 4, 0, 'coast', 't1'),
  (17, 1, 5, 16, 0, NULL, 't2');
