/*
 * Builds a missing local database step by step, under a temporary name beside the final one. A
 * progress window advances once per schema script and once more before the rename. A guard object
 * closes the window on every return path. Failures are reported on the connection, and success is
 * decided only by the rename, or by finding the final file already in place.
 */
#include "system/CriacaoBanco.h"

#include "data/Connection.h"
#include "framework/services/Services.h"
#include "system/EsquemaBanco.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Closes the progress window however the creation ends.
struct JanelaProgresso
{
    explicit JanelaProgresso(int etapas) { Services::progress().start(CriacaoBanco::TextoProgresso, etapas); }
    ~JanelaProgresso() { Services::progress().finish(); }
    void avancar() { Services::progress().advance(); }
};

} // namespace

const QString CriacaoBanco::TextoProgresso = QStringLiteral("Criando o banco de dados...");

bool CriacaoBanco::Ausente(const QString &caminhoBanco)
{
    // A remote path is never reported missing, so creation is attempted only for files this
    // machine can see.
    if (!Connection::isLocalPath(caminhoBanco))
        return false;
    const QFileInfo pasta(QFileInfo(caminhoBanco).absolutePath());
    // The folder must exist and be enterable; otherwise false, and opening the connection reports
    // that error instead of a creation being tried.
    return pasta.isDir() && pasta.isExecutable() && !QFileInfo::exists(caminhoBanco);
}

QString CriacaoBanco::CaminhoTemporario(const QString &caminhoBanco)
{
    return caminhoBanco + QStringLiteral(".criando");
}

bool CriacaoBanco::Criar(
    Connection &conexao, const ConnectionSettings &configuracao, const std::function<bool()> &primeirasLinhas)
{
    // One step per schema script plus one for the rename; e.g. 4 scripts give 5 steps.
    JanelaProgresso progresso(int(EsquemaBanco::Scripts().size()) + 1);
    ConnectionSettings temporario = configuracao;
    temporario.location = CaminhoTemporario(configuracao.location);
    // A temporary file left by an interrupted run is removed, so the new file starts from nothing.
    QFile::remove(temporario.location);
    // Short-circuits: the schema runs only when creation succeeded, and the first rows only after
    // every script did.
    const bool completo = conexao.create(temporario)
        && EsquemaBanco::Criar(conexao, [&progresso] { progresso.avancar(); }) && primeirasLinhas();
    // Closed whatever the outcome, so the file is not held open when it is renamed or left behind.
    conexao.close();
    if (!completo)
        return false;
    progresso.avancar();
    // QFile::rename fails when the final name already exists, which is how a database finished
    // meanwhile by another instance is noticed.
    if (!QFile::rename(temporario.location, configuracao.location)) {
        // Another instance finished the same database first: it is used.
        if (QFile::remove(temporario.location) && QFileInfo::exists(configuracao.location))
            return true;
        conexao.reportError(DatabaseError::local(
            QStringLiteral("Não foi possível dar ao banco de dados novo o nome %1").arg(configuracao.location)));
        return false;
    }
    return true;
}
