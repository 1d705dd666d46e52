#pragma once

#include "relationship/NumeracaoPotenciais.h"
#include "relationship/importacao/FormatacaoImportacao.h"
#include "relationship/importacao/TabelaImportacao.h"

#include <QString>

#include <functional>

class LocalizacaoPotencial;
class Progress;
class TdtmFiscaloria;
class TdtmRelvanta;

// The work of the window "Importar Clientes Potenciais" without the window:
// 1. read a spreadsheet into the import table, 2. tidy it (FormatacaoImportacao),
// 3. create or update prospects (and a contact person of each company)
// through dtmRelvanta's datasets. The steps may run again in any order;
// the table stays until the object goes.
class ImportacaoPlanilhaPotenciais
{
public:
    // How step 3 finds the prospect of a row.
    enum class Chave { CodigoCliente, NomeEmpresa, NomeCliente, Cpf, Cnpj };
    struct Opcoes
    {
        // Ticked: an empty cell leaves the prospect's field as it is;
        // cleared: it empties the field.
        bool naoImportarVazios = true;
        // Rows get the code of the prospect found, or a new one from the
        // prospects' numbering.
        bool criarCodigo = false;
        Chave chave = Chave::CodigoCliente;
    };
    struct Resultado
    {
        int novos = 0;
        int atualizados = 0;
        int inconsistentes = 0;
        bool completo = true; // false: stopped by the user or by a failed write (the user was told)
        int gravados() const { return novos + atualizados; }
    };

    static inline const QString TituloArquivo = QStringLiteral("Importar Planilha de Clientes Potenciais");
    static inline const QString Filtro = QStringLiteral("Arquivo Excel (*.xls)|*.xls");
    static inline const QString Extensao = QStringLiteral("xls");
    static inline const QString TituloProgresso = QStringLiteral("Importação de Clientes Potenciais");
    static inline const QString MensagemProgresso = QStringLiteral("Importando Clientes");
    static inline const QString Instrucoes = QStringLiteral(
        "TX_DOCUMENTO = CPF ou CNPJ, a importação coloca o tipo de cliente e o documento conforme o tipo");
    static inline const QString Novo = QStringLiteral("Novo");
    static inline const QString Atualizado = QStringLiteral("Atualizado");
    static inline const QString Inconsistente = QStringLiteral("Inconsistente");

    ImportacaoPlanilhaPotenciais(TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, Progress &progresso);
    ~ImportacaoPlanilhaPotenciais();

    TabelaImportacao &tabela() { return m_tabela; }
    // The status line; the window shows it when it changes.
    const QString &status() const { return m_status; }
    std::function<void(const QString &)> aoMudarStatus;

    // Asks for the spreadsheet through the prompter; empty when cancelled.
    static QString PerguntarArquivo();
    // Step 1. Columns go to the field their heading names (case and accents
    // aside); when no heading names a field, columns go by position in the
    // table's field order. A file that cannot be read is refused with a
    // message naming the cell, and the table stays empty. A large file shows
    // its reading in the progress window; "Cancelar" there refuses it too,
    // without a message.
    bool Ler(const QString &caminho);
    // Step 2.
    void AplicarOpcoes(const FormatacaoImportacao &opcoes);
    // Step 3.
    Resultado Importar(const Opcoes &opcoes);

    // A heading as compared with field names: trimmed, upper case, no accents.
    static QString NormalizarTitulo(const QString &titulo);

private:
    enum class Situacao { Novo, Atualizado, Inconsistente, Falhou };
    Situacao ImportarLinha(int linha, const Opcoes &opcoes, LocalizacaoPotencial &local);
    bool GravarPotencial(int linha, bool achado, const Opcoes &opcoes);
    bool GravarContato(int linha);
    QString ValorDaChave(int linha, Chave chave) const;
    bool DocumentoAceitavel(int linha) const;
    QString Juntar(
        int linha, std::initializer_list<const char *> campos, const QString &separador = QStringLiteral(" ")) const;
    QString Valor(int linha, const char *campo) const { return m_tabela.valor(linha, QLatin1String(campo)).trimmed(); }
    void Status(const QString &texto);

    TdtmRelvanta &m_relvanta;
    TdtmFiscaloria &m_fiscaloria;
    Progress &m_progresso;
    TabelaImportacao m_tabela;
    QString m_status;
    NumeracaoPotenciais m_numeracao; // the codes made with "Criar código do cliente"
};
