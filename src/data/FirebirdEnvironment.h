#pragma once

#include <QString>
#include <QStringList>

// Lets several processes of one user on this workstation open the same
// database file with the embedded engine.
//
// Firebird's embedded engine runs as SuperServer unless told otherwise, and a
// SuperServer engine holds the file exclusively: a second instance of the
// program fails with "Database already opened with engine instance,
// incompatible with current". As SuperClassic the engines of different
// processes share the file, coordinating through lock tables kept in a common
// lock folder.
//
// libfbclient reads its configuration from the folder named by $FIREBIRD,
// once, on the first call into the library. prepare() writes a private
// configuration folder and points $FIREBIRD (and $FIREBIRD_LOCK) at it, so it
// must run before anything calls fb_get_master_interface(). Connections to a
// server (host:path, host/port:path) read the same configuration and work as
// before.
//
// The folder holds:
//   firebird.conf    "ServerMode = SuperClassic", then an include of the
//                    system firebird.conf (Firebird keeps the first value it
//                    reads for a key, so the override wins and every other
//                    system setting still applies);
//   databases.conf, plugins.conf, fbtrace.conf, firebird.msg
//                    links to the system files (read from $FIREBIRD);
//   intl/libfbintl.so
//                    a copy of the system module: fbintl.conf loads it from
//                    "$(root)/intl/fbintl" and $(root) is $FIREBIRD. A link
//                    does not do, the engine rejects a module whose real path
//                    differs from the requested one, and without it WIN1252
//                    and the other fbintl character sets are unknown;
//   lock/            the lock folder ($FIREBIRD_LOCK), with "relvanta.uso",
//                    which every process using the folder holds a shared
//                    lock on; the first process after all others ended (a
//                    killed one included) removes what the engine left there,
//                    so its lock tables are built anew.
// Plugins (Engine12, Srp, UDR) and the fbintl.conf itself are found in the
// system folders whatever $FIREBIRD says.
class FirebirdEnvironment
{
public:
    // Prepares defaultFolder() and points the client library at it.
    // Returns true without touching anything when $FIREBIRD is already set
    // to some other folder: whoever set it is in charge of the engine's
    // configuration. $FIREBIRD_LOCK is left alone when already set.
    // Repeated calls do nothing more. On failure the environment is left as
    // it was (the engine then keeps one process per database file) and
    // *error says why.
    static bool prepare(QString *error = nullptr);

    // The same with a folder of the caller's choice (tests, tools).
    static bool prepare(const QString &folder, QString *error = nullptr);

    // /tmp/relvanta-firebird-<uid>. It depends on the user id alone, so that
    // every process of the user meets in the same lock folder whatever its
    // HOME, TMPDIR or XDG variables; /tmp is a local file system (Firebird
    // maps its lock tables into memory, which a home folder on NFS would
    // break) and is emptied at boot, which is what lock files need. The
    // folder must be a real folder owned by the user and closed to others;
    // one made by someone else is refused.
    static QString defaultFolder();

    // The folder prepare() set up in this process, empty when none.
    static QString activeFolder();

    // Writes the configuration files into 'folder' (created, private)
    // without touching the environment. 'settings' ("Key = value" lines)
    // come first in firebird.conf and so win over the system configuration.
    // Files already up to date are left untouched; the others are replaced
    // atomically, so processes starting together never see half a file.
    static bool writeConfiguration(const QString &folder, const QStringList &settings, QString *error = nullptr);

    // The installed Firebird's root folder (firebird.conf, intl/, plugins/),
    // found from the loaded libfbclient; empty when not found.
    static QString systemRoot();
};
