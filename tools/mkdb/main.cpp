// mkdb OUT.mdb file1.sql [file2.sql ...]
//
// Builds a shipped database: deletes OUT, creates it afresh, runs the SQL files in order in one
// transaction and leaves the file in rollback-journal mode (journal_mode=DELETE), as the programs
// open it. The file is written under a temporary name and renamed at the end, so a failed build
// leaves no database at all rather than a half-filled or stale one. Any error ends the program with exit code 1 and a message that names
// the file and the line of the failing statement.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Failure {
    std::string message;
};

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure{path + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int lineAt(const std::string& text, std::size_t offset)
{
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = std::string(sql) + ": " + (error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw Failure{message};
    }
}

// Runs every statement of one file, stepping each to its end.
void runFile(sqlite3* db, const std::string& path)
{
    const std::string text = readFile(path);
    const char* const begin = text.c_str();
    const char* next = begin;
    while (*next) {
        const char* start = next;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, start, -1, &stmt, &next) != SQLITE_OK) {
            // The statement text starts after the blanks and comments that precede it.
            std::size_t at = static_cast<std::size_t>(start - begin);
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            throw Failure{path + ":" + std::to_string(lineAt(text, at)) + ": " + sqlite3_errmsg(db)};
        }
        if (!stmt)
            continue;  // only blanks or comments were left
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            std::string message = sqlite3_errmsg(db);
            std::size_t at = static_cast<std::size_t>(start - begin);
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            sqlite3_finalize(stmt);
            throw Failure{path + ":" + std::to_string(lineAt(text, at)) + ": " + message};
        }
        sqlite3_finalize(stmt);
    }
}

void build(const std::string& temporary, const std::vector<std::string>& files)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temporary.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string message = temporary + ": " + (db ? sqlite3_errmsg(db) : "cannot be created");
        sqlite3_close(db);
        throw Failure{message};
    }
    try {
        exec(db, "PRAGMA journal_mode=DELETE");
        exec(db, "BEGIN");
        for (const auto& file : files)
            runFile(db, file);
        exec(db, "COMMIT");
        exec(db, "PRAGMA journal_mode=DELETE");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    if (sqlite3_close(db) != SQLITE_OK)
        throw Failure{temporary + ": cannot be closed"};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb OUT.mdb file1.sql [file2.sql ...]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string temporary = out + ".part";
    const std::vector<std::string> files(argv + 2, argv + argc);

    for (const auto& old : {out, out + "-journal", temporary, temporary + "-journal"})
        std::remove(old.c_str());
    try {
        build(temporary, files);
        if (std::rename(temporary.c_str(), out.c_str()) != 0)
            throw Failure{out + ": cannot be written"};
    } catch (const Failure& failure) {
        std::remove(temporary.c_str());
        std::remove((temporary + "-journal").c_str());
        std::fprintf(stderr, "mkdb: %s\n", failure.message.c_str());
        return 1;
    }
    return 0;
}
