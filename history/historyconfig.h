#pragma once

// Where the history lives, as the settings say: "History Database" empty for the SQLite file
// in the data folder, else a PostgreSQL connection ("postgresql://user:password@host:5432/db"
// or "host=... port=... dbname=... user=... password=...") or the path of an SQLite file.

#include "sqldatabase.h"

#include <optional>
#include <string>

inline const char HistoryDatabaseKey[] = "History Database";
inline const char KeepHistoryKey[] = "Keep Radio History"; // "Yes" / "No"
inline const char HistoryFileName[] = "Radio History.sqlite";
inline const char HistoryQueueFileName[] = "Radio History Queue.bin";

// nullopt with why for a text that names no database.
std::optional<SqlConnection>
ParseHistoryConnection(const std::string &text, const std::string &programFolder, std::string &why);
