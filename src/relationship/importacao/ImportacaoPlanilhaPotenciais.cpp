/*
 * Runs the three steps of the prospect spreadsheet import over one TabelaImportacao that the
 * object owns. Ler fills the table from the sheet's rows, AplicarOpcoes tidies it in place, and
 * Importar walks it row by row. Each row goes through ImportarLinha into tblPotenciais and, for a
 * company, tblPotenciaisContatos. Each row's outcome is written back into the table's
 * TX_IMPORTACAO field and counted in a Resultado. Status texts go to m_status and the
 * aoMudarStatus callback, while long work reports to the shared Progress, whose cancel stops both
 * reading and importing.
 */
#include "relationship/importacao/ImportacaoPlanilhaPotenciais.h"

#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/DatasetAberto.h"
#include "data/Formats.h"
#include "data/UnidadeTrabalho.h"
#include "finance/udtmFiscaloria.h"
#include "framework/services/Services.h"
#include "funcoes/uFuncoes.h"
#include "relationship/LocalizacaoPotencial.h"
#include "relationship/udtmRelvanta.h"
#include "system/planilhas/Planilha.h"
#include "system/udtmSistema.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace {

// Maps the search key to the tblPotenciais column that LocalizacaoPotencial searches. Both name
// keys search TX_NOME, because GravarPotencial also stores a company's name there. The return
// after the switch covers a value outside the enumerators.
QString colunaDaChave(ImportacaoPlanilhaPotenciais::Chave chave)
{
    using C = ImportacaoPlanilhaPotenciais::Chave;
    switch (chave) {
    case C::CodigoCliente:
        return QStringLiteral("CD_POTENCIAL");
    case C::Cpf:
        return QStringLiteral("TX_CPF");
    case C::Cnpj:
        return QStringLiteral("TX_CNPJ");
    case C::NomeEmpresa:
    case C::NomeCliente:
        return QStringLiteral("TX_NOME");
    }
    return QStringLiteral("CD_POTENCIAL");
}

} // namespace

ImportacaoPlanilhaPotenciais::ImportacaoPlanilhaPotenciais(
    TdtmRelvanta &relvanta, TdtmFiscaloria &fiscaloria, Progress &progresso)
    : m_relvanta(relvanta)
    , m_fiscaloria(fiscaloria)
    , m_progresso(progresso)
    , m_numeracao(relvanta.sistema())
{
}

ImportacaoPlanilhaPotenciais::~ImportacaoPlanilhaPotenciais() = default;

QString ImportacaoPlanilhaPotenciais::PerguntarArquivo()
{
    return Services::prompter().openFile(TituloArquivo, Filtro, Extensao);
}

// For example, " tx_endereço " becomes "TX_ENDERECO", ready to be compared with field names in
// TabelaImportacao::Indice.
QString ImportacaoPlanilhaPotenciais::NormalizarTitulo(const QString &titulo)
{
    return RemoverAcentos(titulo.trimmed()).toUpper();
}

void ImportacaoPlanilhaPotenciais::Status(const QString &texto)
{
    m_status = texto;
    if (aoMudarStatus)
        aoMudarStatus(texto);
}

bool ImportacaoPlanilhaPotenciais::Ler(const QString &caminho)
{
    Status(QStringLiteral("Lendo o arquivo de clientes..."));
    m_tabela.limpar();
    // The reader gets the system's cell limit and the shared progress window, so an oversized or
    // cancelled read comes back not ok.
    Planilha::Limites limites;
    limites.celulas = m_relvanta.sistema().MaximoCelulasPlanilha;
    limites.progresso = &m_progresso;
    const Planilha planilha = Planilha::ler(caminho, limites);
    // A refused file leaves the table empty: step 3 has nothing to write.
    if (!planilha.ok()) {
        Status(QString());
        // A cancel from the progress window was the user's own choice, so only a real read error
        // shows its message.
        if (!planilha.cancelada)
            Services::prompter().message(MessageType::Warning, planilha.erro);
        return false;
    }
    QVector<int> destino;
    // Row 0 is taken as the headings. Each heading's normalized text gives the table column its
    // cells go to, or a negative index for an unknown heading, whose cells are dropped.
    if (!planilha.linhas.isEmpty()) {
        const Planilha::Linha &titulos = planilha.linhas.first();
        bool algum = false;
        for (const QVariant &titulo : titulos) {
            destino.append(TabelaImportacao::Indice(NormalizarTitulo(Planilha::texto(titulo))));
            algum = algum || destino.last() >= 0;
        }
        // No heading matched a field, so columns are laid in the table's field order by position
        // instead: sheet column 2 goes to field 2. Columns past the table's count are dropped by
        // the size bound below.
        if (!algum) {
            destino.clear();
            for (int c = 0; c < TabelaImportacao::colunas(); ++c)
                destino.append(c);
        }
    }
    // Data starts at row 1 whether or not the headings matched, so the first row is never
    // imported. Each sheet row adds a table row even when none of its cells are written. Invalid
    // cells leave their field unset.
    for (qsizetype l = 1; l < planilha.linhas.size(); ++l) {
        const Planilha::Linha &celulas = planilha.linhas[l];
        const int linha = m_tabela.acrescentar();
        for (qsizetype c = 0; c < celulas.size() && c < destino.size(); ++c) {
            if (destino[c] >= 0 && celulas[c].isValid())
                m_tabela.definir(linha, destino[c], Planilha::texto(celulas[c]).trimmed());
        }
    }
    Status(QStringLiteral("Importado o arquivo: ") + caminho);
    return true;
}

void ImportacaoPlanilhaPotenciais::AplicarOpcoes(const FormatacaoImportacao &opcoes)
{
    Status(QStringLiteral("Aplicando opções de formatação..."));
    opcoes.Aplicar(m_tabela);
    Status(QString());
}

ImportacaoPlanilhaPotenciais::Resultado ImportacaoPlanilhaPotenciais::Importar(const Opcoes &opcoes)
{
    TdtmRelvanta &m = m_relvanta;
    // A client posted from now on gets its ledger account (the client
    // registry's state), as the suite expects after this import.
    m_fiscaloria.CadastroAberto = QStringLiteral("C");
    // Reset before any row asks Proximo for a code.
    m_numeracao.Reiniciar();
    // Held for the whole run, because GravarPotencial looks up each row's TX_PERFIL in
    // tblPerfisPotenciais.
    DatasetAberto perfis(*m.tblPerfisPotenciais);
    Resultado resultado;
    const int total = m_tabela.linhas();
    QString aviso;
    {
        // The lookup and the contacts dataset live only for the loop, and they are gone before
        // tblPotenciais is moved back to its first record below.
        LocalizacaoPotencial local(*m.tblPotenciais, colunaDaChave(opcoes.chave));
        DatasetAberto contatos(*m.tblPotenciaisContatos);
        m_progresso.start(MensagemProgresso, total);
        // Zero rows skips the loop, so the percentage below never divides by zero. A cancel is
        // checked before each row, and a failed write ends the run at once. Rows after either stay
        // without a TX_IMPORTACAO mark.
        for (int linha = 0; linha < total; ++linha) {
            if (m_progresso.cancelled()) {
                aviso = QStringLiteral("Importação interrompida.\n%1 cliente(s) gravado(s) até aqui.")
                            .arg(resultado.gravados());
                break;
            }
            const Situacao s = ImportarLinha(linha, opcoes, local);
            if (s == Situacao::Falhou) {
                // linha + 1 is the 1-based row of the import table, not of the sheet, whose first
                // row held the headings.
                aviso = QStringLiteral("A importação parou na linha %1, que não pôde ser gravada.\n"
                                       "%2 cliente(s) gravado(s) antes dela.")
                            .arg(linha + 1)
                            .arg(resultado.gravados());
                break;
            }
            // Picks the counter to bump by reference. A row that is neither new nor updated can
            // only be Inconsistente here, since Falhou has already left the loop.
            ++(s == Situacao::Novo              ? resultado.novos
                    : s == Situacao::Atualizado ? resultado.atualizados
                                                : resultado.inconsistentes);
            // The share of rows done, in Brazilian format: row 1 of 3 gives "33,33%".
            const QString texto = QStringLiteral("Importando Clientes: ")
                + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(linha + 1) / total * 100.0, 'f', 2)
                + QLatin1Char('%');
            Status(texto);
            m_progresso.advance();
            m_progresso.setText(texto);
        }
        m_progresso.finish();
    }
    m.tblPotenciais->first();
    Status(QStringLiteral("Fim da importação dos clientes."));
    // Only a cancel or a failed row sets aviso, so a complete run ends without a message and with
    // completo still true.
    if (!aviso.isEmpty()) {
        resultado.completo = false;
        Services::prompter().message(MessageType::Warning, aviso);
    }
    return resultado;
}

// The value the row is looked up by. The code key reads the sheet's CD_CLIENTE, while
// colunaDaChave searches CD_POTENCIAL, the column GravarPotencial writes that code into.
QString ImportacaoPlanilhaPotenciais::ValorDaChave(int linha, Chave chave) const
{
    switch (chave) {
    case Chave::CodigoCliente:
        return Valor(linha, "CD_CLIENTE");
    case Chave::NomeEmpresa:
        return Valor(linha, "TX_EMPRESA");
    case Chave::NomeCliente:
        return Valor(linha, "TX_NOME");
    case Chave::Cpf:
        return Valor(linha, "TX_CPF");
    case Chave::Cnpj:
        return Valor(linha, "TX_CNPJ");
    }
    return {};
}

ImportacaoPlanilhaPotenciais::Situacao ImportacaoPlanilhaPotenciais::ImportarLinha(
    int linha, const Opcoes &opcoes, LocalizacaoPotencial &local)
{
    // A row is marked Inconsistente, and nothing is written, when it has no name, has no code that
    // criarCodigo would make, has a code too long for CD_CLIENTE, or carries a CPF or CNPJ that
    // DocumentoAceitavel refuses.
    const QString campoSituacao = QStringLiteral("TX_IMPORTACAO");
    // A code longer than the column would be cut into another row's code.
    if (Valor(linha, "TX_NOME").isEmpty() || (Valor(linha, "CD_CLIENTE").isEmpty() && !opcoes.criarCodigo)
        || m_tabela.excede(linha, QStringLiteral("CD_CLIENTE")) || !DocumentoAceitavel(linha)) {
        m_tabela.definir(linha, campoSituacao, Inconsistente);
        return Situacao::Inconsistente;
    }
    // The lookup reads in the unit's transaction (one transaction a row).
    TdtmRelvanta &m = m_relvanta;
    UnidadeTrabalho unidade(m.sistema().IBODatabase, { m.tblPotenciais, m.tblPotenciaisContatos });
    // An empty key matches no prospect: the row is a new one.
    const bool achado = local.Posicionar(ValorDaChave(linha, opcoes.chave));
    // A lookup that fails, unlike one that finds nothing, stops the whole import.
    if (local.falhou())
        return Situacao::Falhou;
    // Short-circuit order matters here. The contact is written only for a company row and only
    // after the prospect posted, and the unit is confirmed only when both writes succeeded.
    const bool gravado = GravarPotencial(linha, achado, opcoes)
        && (Valor(linha, "TX_EMPRESA").isEmpty() || GravarContato(linha)) && unidade.confirmar();
    // Any failed step cancels the pending edits in contacts and then in prospects before undoing
    // the unit. The row gets no TX_IMPORTACAO mark.
    if (!gravado) {
        m.tblPotenciaisContatos->cancel();
        m.tblPotenciais->cancel();
        unidade.desfazer();
        return Situacao::Falhou;
    }
    m_tabela.definir(linha, campoSituacao, achado ? Atualizado : Novo);
    return achado ? Situacao::Atualizado : Situacao::Novo;
}

// The document the row writes (the CPF of a person, the CNPJ of a company),
// when it has one, has right check digits; a CPF of one digit repeated
// ("111.111.111-11") is no one's.
bool ImportacaoPlanilhaPotenciais::DocumentoAceitavel(int linha) const
{
    if (!Valor(linha, "TX_EMPRESA").isEmpty()) {
        const QString cnpj = Valor(linha, "TX_CNPJ");
        return cnpj.isEmpty() || ValidarCNPJ(cnpj);
    }
    const QString cpf = Valor(linha, "TX_CPF");
    if (cpf.isEmpty())
        return true;
    const QString digitos = SomenteNumeros(cpf);
    // With "000.000.000-00", the first digit occurs 11 times out of 11, so the CPF is refused even
    // when ValidarCPF accepts it.
    return ValidarCPF(cpf) && digitos.count(digitos.at(0)) != digitos.size();
}

// Joins the non-empty cells of the given fields in their order. TX_DDD "11" and TX_TELEFONE
// "5555-0000", with the rest empty, give "11 5555-0000". All empty gives an empty text, which
// definir treats as a missing value.
QString ImportacaoPlanilhaPotenciais::Juntar(
    int linha, std::initializer_list<const char *> campos, const QString &separador) const
{
    QStringList partes;
    for (const char *campo : campos) {
        const QString v = Valor(linha, campo);
        if (!v.isEmpty())
            partes << v;
    }
    return partes.join(separador);
}

bool ImportacaoPlanilhaPotenciais::GravarPotencial(int linha, bool achado, const Opcoes &opcoes)
{
    Dataset &p = *m_relvanta.tblPotenciais;
    // A found prospect is edited in place, otherwise a new one is appended. Either call failing
    // fails the row.
    if (!(achado ? p.edit() : p.append()))
        return false;
    // Empty sources leave the prospect's field, or empty it when asked to.
    const auto definir = [&](const char *campo, const QString &valor) {
        if (!valor.isEmpty())
            p.setValue(QLatin1String(campo), valor);
        else if (!opcoes.naoImportarVazios)
            p.setValue(QLatin1String(campo), QVariant());
    };
    QString codigo = Valor(linha, "CD_CLIENTE");
    // With criarCodigo, a found prospect keeps its own code, and only a prospect without one takes
    // the next number. The code is copied into the table's CD_CLIENTE so the table shows what was
    // written. An empty number fails the row.
    if (opcoes.criarCodigo) {
        const QString atual = achado ? p.value(QStringLiteral("CD_POTENCIAL")).toString().trimmed() : QString();
        codigo = atual.isEmpty() ? m_numeracao.Proximo() : atual;
        if (codigo.isEmpty())
            return false;
        m_tabela.definir(linha, QStringLiteral("CD_CLIENTE"), codigo);
    }
    // Without criarCodigo the sheet's code is written; ImportarLinha has already refused rows
    // where it is empty.
    if (!codigo.isEmpty())
        p.setValue(QStringLiteral("CD_POTENCIAL"), codigo);
    definir("TX_ENDERECO", Juntar(linha, { "TX_ENDERECO", "TX_ENDERECO_1", "TX_ENDERECO_2" }));
    for (const char *campo : { "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO", "TX_CEP", "TX_FAX", "TX_WEBSITE" })
        definir(campo, Valor(linha, campo));
    definir("TX_EMAIL", Juntar(linha, { "TX_EMAIL", "TX_EMAIL_1", "TX_EMAIL_2" }));
    definir("TL_OBSERVACOES",
        Juntar(linha, { "TX_OBSERVACOES", "TX_OBSERVACOES_1", "TX_OBSERVACOES_2" }, QStringLiteral("\r\n")));
    // TP_SITUACAO and TP_SELECIONADO are written on every row, updates included: a blank cell sets
    // them to A and N.
    const QString situacao = Valor(linha, "TP_SITUACAO").toUpper();
    p.setValue(QStringLiteral("TP_SITUACAO"), situacao.isEmpty() ? QStringLiteral("A") : situacao);
    const QString selecionado = Valor(linha, "TP_SELECIONADO").toUpper();
    p.setValue(QStringLiteral("TP_SELECIONADO"), selecionado.isEmpty() ? QStringLiteral("N") : selecionado);
    const QString cadastro = Valor(linha, "DT_CADASTRO");
    // A date cell that does not parse still sets DT_CADASTRO, to the clock's current time. An
    // empty cell leaves the field as it is.
    if (!cadastro.isEmpty()) {
        const QDate data = Formats::parseDate(cadastro);
        p.setValue(QStringLiteral("DT_CADASTRO"), data.isValid() ? QVariant(data) : QVariant(Services::clock().now()));
    }
    const QString empresa = Valor(linha, "TX_EMPRESA");
    // A company name makes the prospect a J, with the company as TX_NOME plus its CNPJ and IE.
    // Without one, the prospect is an F named from the joined name fields, with CPF, CI, phones
    // and mobiles. For a company, the person's name and phones go to its contact in GravarContato.
    if (!empresa.isEmpty()) {
        p.setValue(QStringLiteral("TP_POTENCIAL"), QStringLiteral("J"));
        p.setValue(QStringLiteral("TX_NOME"), empresa);
        definir("TX_CNPJ", Valor(linha, "TX_CNPJ"));
        definir("TX_IE", Valor(linha, "TX_IE"));
    } else {
        p.setValue(QStringLiteral("TP_POTENCIAL"), QStringLiteral("F"));
        definir("TX_NOME", Juntar(linha, { "TX_NOME", "TX_NOME_1", "TX_NOME_2", "TX_NOME_3" }));
        definir("TX_CPF", Valor(linha, "TX_CPF"));
        definir("TX_CI", Valor(linha, "TX_CI"));
        definir("TX_TELEFONE",
            Juntar(linha,
                { "TX_DDD", "TX_TELEFONE", "TX_DDD_1", "TX_TELEFONE_1", "TX_DDD_2", "TX_TELEFONE_2", "TX_DDD_3",
                    "TX_TELEFONE_3" }));
        definir("TX_CELULAR", Juntar(linha, { "TX_CELULAR", "TX_CELULAR_1", "TX_CELULAR_2" }));
    }
    const QString perfil = Valor(linha, "TX_PERFIL");
    Dataset &perfis = *m_relvanta.tblPerfisPotenciais;
    // A profile is linked only when its description exists in tblPerfisPotenciais. An unknown
    // profile leaves ID_PERFIL as it was.
    if (!perfil.isEmpty() && perfis.locate(QStringLiteral("TX_DESCRICAO"), perfil))
        p.setValue(QStringLiteral("ID_PERFIL"), perfis.value(QStringLiteral("ID_PERFIL")));
    return p.post();
}

// The company's contact person. A contact of the same name is updated
// rather than added again, so importing a sheet twice keeps one contact.
bool ImportacaoPlanilhaPotenciais::GravarContato(int linha)
{
    Dataset &c = *m_relvanta.tblPotenciaisContatos;
    // The contact's name is the joined person-name fields, the same text a person prospect would
    // get as TX_NOME.
    const QString nome = Juntar(linha, { "TX_NOME", "TX_NOME_1", "TX_NOME_2", "TX_NOME_3" });
    if (!(c.locate(QStringLiteral("TX_NOME"), nome) ? c.edit() : c.append()))
        return false;
    c.setValue(QStringLiteral("TX_NOME"), nome);
    const QString telefones = Juntar(linha,
        { "TX_DDD", "TX_TELEFONE", "TX_DDD_1", "TX_TELEFONE_1", "TX_DDD_2", "TX_TELEFONE_2", "TX_DDD_3",
            "TX_TELEFONE_3" });
    // Empty phones, mobiles, birth date and position leave the contact's fields as they are,
    // unlike GravarPotencial, which may empty fields.
    if (!telefones.isEmpty())
        c.setValue(QStringLiteral("TX_COMERCIAL"), telefones);
    const QString celulares = Juntar(linha, { "TX_CELULAR", "TX_CELULAR_1", "TX_CELULAR_2" });
    if (!celulares.isEmpty())
        c.setValue(QStringLiteral("TX_CELULAR"), celulares);
    const QDate nascimento = Formats::parseDate(Valor(linha, "DT_NASCIMENTO"));
    if (nascimento.isValid())
        c.setValue(QStringLiteral("DT_NASCIMENTO"), nascimento);
    // The sheet's TX_CARGO is stored as the contact's TX_SETOR.
    if (!Valor(linha, "TX_CARGO").isEmpty())
        c.setValue(QStringLiteral("TX_SETOR"), Valor(linha, "TX_CARGO"));
    return c.post();
}
