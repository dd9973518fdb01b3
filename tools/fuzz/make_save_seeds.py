#!/usr/bin/env python3
"""Makes the save-store seeds of tests/fuzz/corpus/save from fresh.db (a save the game wrote on its first
start): one with a WAL that holds later writes, a torn WAL, a truncated file, an empty and a garbage one.
The WAL seeds use the container the save target reads: b"FFWAL1", a 4-byte little-endian length of the
database, the database, then the WAL."""
import shutil
import sqlite3
import struct
import tempfile
from pathlib import Path

corpus = Path(__file__).resolve().parents[2] / "tests/fuzz/corpus/save"
work = Path(tempfile.mkdtemp())
shutil.copy(corpus / "fresh.db", work / "save.db")
con = sqlite3.connect(work / "save.db", isolation_level=None)
con.execute("pragma journal_mode=wal")
con.execute("pragma wal_autocheckpoint=0")
con.execute("update prefs set value=123 where key='Coin'")
con.execute("insert or replace into prefs values('LevelComp',0,4)")
db = (work / "save.db").read_bytes()
wal = (work / "save.db-wal").read_bytes()
pack = lambda w: b"FFWAL1" + struct.pack("<I", len(db)) + db + w
(corpus / "with_wal.bin").write_bytes(pack(wal))
(corpus / "wal_torn.bin").write_bytes(pack(wal[: len(wal) // 2]))
(corpus / "truncated.db").write_bytes(db[:-3])
(corpus / "empty.db").write_bytes(b"")
(corpus / "garbage.db").write_bytes(b"SQLite format 3\x00" + b"\xff" * 200)
con.close()
