#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class Dataset;
class LocalizacaoPotencial;
class Progress;
class TabelaTexto;
class TdtmRelvanta;

// The three text imports of the prospect window's "Ferramentas" menu:
// prospects, their contacts and their history, from tab-separated files
// keyed by the prospect code CD_POTENCIAL. Prospects are found by their code
// over the whole table. The file is read whole first: a value that does not
// convert, or a file without a CD_POTENCIAL column, is refused with a
// message and nothing is written. A record without a code, with a code
// longer than the column, or with a code met earlier in the same file is
// left out (and counted, with its reason); cells a short line lacks leave
// their fields as they are. Each record is written on its own (a
// history row with the action and attendant it creates, together); the
// user may stop between records, and what was written stays.
class ImportacaoPotenciais
{
public:
    struct Resultado
    {
        int registros = 0; // records of the file
        int gravados = 0; // records written (novos + atualizados)
        int novos = 0; // rows added
        int atualizados = 0; // prospects found by their code and written over
        // One line per record left out, with its line in the file and why.
        QStringList ignorados;
        bool ok = true; // false: refused, stopped by the user or by a failed write (the user was told)
    };

    // The open dialog of the three imports, titled after what each reads.
    static inline const QString ArquivoPotenciais = QStringLiteral("Importar Clientes Potenciais");
    static inline const QString ArquivoContatos = QStringLiteral("Importar Contatos de Clientes Potenciais");
    static inline const QString ArquivoHistorico = QStringLiteral("Importar Histórico de Clientes Potenciais");
    static inline const QString FiltroArquivo = QStringLiteral("Arquivo Texto (*.txt)|*.txt");
    static inline const QString ExtensaoArquivo = QStringLiteral("txt");
    // The progress window's caption (set by the caller) and message.
    static inline const QString TituloPotenciais = QStringLiteral("Importação de Clientes Potenciais");
    static inline const QString MensagemPotenciais = QStringLiteral("Importando Clientes Potenciais");
    static inline const QString TituloContatos = QStringLiteral("Importação de Contatos de Clientes Potenciais");
    static inline const QString MensagemContatos = QStringLiteral("Importando Contatos de Clientes Potenciais");
    static inline const QString TituloHistorico = QStringLiteral("Importação de Histórico");
    static inline const QString MensagemHistorico = QStringLiteral("Importando Histórico");
    static inline const QString SemCodigo
        = QStringLiteral("O arquivo não possui a coluna CD_POTENCIAL na primeira linha.\nNada foi importado.");

    // Asks for the file under the title given; empty when the user cancels.
    static QString PerguntarArquivo(const QString &titulo);
    // The message of an import stopped after some records were written.
    static QString MensagemInterrompida(int gravados);
    static QString MensagemFalha(int registro, int gravados);
    // The message of an import that went to the end: every record counted,
    // written (new, updated) or left out with its reason.
    static QString MensagemConcluida(const Resultado &resultado);
    // Why a record was left out.
    static inline const QString MotivoSemCodigo = QStringLiteral("sem código");
    static QString MotivoCodigoRepetido(const QString &codigo);
    static QString MotivoCodigoLongo(const QString &codigo);
    static QString MotivoSemPotencial(const QString &codigo);

    ImportacaoPotenciais(TdtmRelvanta &relvanta, Progress &progresso);

    Resultado ImportarPotenciais(const QString &caminho);
    Resultado ImportarContatos(const QString &caminho);
    Resultado ImportarHistorico(const QString &caminho);

private:
    enum class Gravacao { Novo, Atualizado, Ignorado, Falhou };
    // Writes one record and gives the progress text that follows it, and
    // the reason when the record is left out.
    using Gravar = std::function<Gravacao(const TabelaTexto &, int, QString &texto, QString &motivo)>;
    Resultado Importar(const QString &caminho, TabelaTexto &tabela, const QString &mensagem, const Gravar &gravar);
    // The codes already met in the file: a repeated one is left out.
    Gravacao GravarPotencial(
        const TabelaTexto &t, int r, LocalizacaoPotencial &local, QSet<QString> &vistos, QString &motivo);
    // The prospect of a contact or history record, by its code; false with
    // the reason when there is none.
    bool Localizar(const TabelaTexto &t, int r, LocalizacaoPotencial &local, QString &motivo);
    Gravacao GravarContato(const TabelaTexto &t, int r);
    Gravacao GravarHistorico(const TabelaTexto &t, int r);
    // The key of the row of dataset whose column equals texto (exact),
    // appending and posting a new row with it when there is none; null
    // when that failed.
    QVariant Catalogar(Dataset &dataset, const QString &chave, const QString &coluna, const QString &texto);
    bool Existe(const QString &tabela, const QString &chave, const QVariant &valor) const;

    TdtmRelvanta &m_relvanta;
    Progress &m_progresso;
};
