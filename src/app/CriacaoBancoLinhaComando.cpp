/*
 * Creates a new database file from the command line. It writes a temporary sistema.ini whose
 * [Dados] Dir entry is the target file, then builds the system module over that directory with a
 * prompter that needs no display. Success is judged only by whether the module's database ended up
 * open. The exit codes are 2 when the file already exists, 1 when preparing or creating fails, and
 * 0 when the database was made.
 */
#include "app/CriacaoBancoLinhaComando.h"

#include "framework/services/Services.h"
#include "system/udtmSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Says every message on the standard error and answers "Sim" to the
// question of creating the database.
class PrompterLinhaComando : public Prompter
{
public:
    MessageAnswer message(MessageType, const QString &text, MessageButtons buttons) override
    {
        QString linha = text;
        linha.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        std::fprintf(stderr, "%s\n", qUtf8Printable(linha));
        // Messages offering only Ok get Ok. Every other question gets Yes, which accepts creating
        // the database.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
};

} // namespace

int CriarBancoLinhaComando(const QString &arquivo)
{
    const QString banco = QFileInfo(arquivo).absoluteFilePath();
    if (QFileInfo::exists(banco)) {
        std::fprintf(stderr, "O arquivo %s já existe.\n", qUtf8Printable(banco));
        return 2;
    }
    QTemporaryDir pasta;
    QFile ini(pasta.filePath(QStringLiteral("sistema.ini")));
    if (!pasta.isValid() || !QDir().mkpath(QFileInfo(banco).absolutePath()) || !ini.open(QIODevice::WriteOnly)
        || ini.write("[Dados]\r\nDir=" + QFile::encodeName(banco) + "\r\n\r\n[Sistema]\r\nAjustarDataHora=0\r\n") < 0) {
        std::fprintf(stderr, "Não foi possível preparar a criação de %s.\n", qUtf8Printable(banco));
        return 1;
    }
    ini.close();
    Services::setPrompter(std::make_unique<PrompterLinhaComando>());
    OpcoesSistema opcoes;
    opcoes.diretorioSistema = pasta.path() + QLatin1Char('/');
    {
        TdtmSistema sistema(opcoes);
        if (!sistema.IBODatabase.isOpen()) {
            std::fprintf(stderr, "O banco %s não foi criado.\n", qUtf8Printable(banco));
            return 1;
        }
    }
    std::fprintf(stdout, "Banco criado: %s\n", qUtf8Printable(banco));
    return 0;
}
