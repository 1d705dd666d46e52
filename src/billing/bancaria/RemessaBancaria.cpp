/*
 * Chooses what each bank-slip account must send, and writes its remittance file. Selecionar reads
 * the active accounts with a 240 or 400 layout. For each account it builds new titles from open
 * receivables not yet in CRM_COBRANCA_TITULOS, and change titles from those already sent whose
 * receivable has changed, each through Montar, so errors are found before anything is written.
 * Gerar takes the account's next file number, which locks the account, and runs Recuperar under
 * that lock. It then generates the CNAB bytes, marks the titles and records the file, writes it
 * under a temporary name, commits, and only then renames it.
 */
#include "billing/bancaria/RemessaBancaria.h"
#include "billing/comum/Consultas.h"

#include "data/Connection.h"
#include "data/UnidadeTrabalho.h"
#include "data/ValueConversion.h"
#include "funcoes/uCodigosBoleto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace RemessaBancaria {

namespace {

// The ending of the account's files being written: several accounts may
// share a folder, and each clears only its own.
QString Parcial(int idContaBancaria)
{
    // For account 7, a file "X" being written is named "X.7.parcial".
    return QStringLiteral(".%1.parcial").arg(idContaBancaria);
}

// Keeps only the digits, so "12.345-678" becomes "12345678"; used on CPF/CNPJ, CEP and nosso
// número.
QString Digitos(const QString &texto)
{
    QString d;
    for (const QChar c : texto)
        if (c.isDigit())
            d.append(c);
    return d;
}

// The columns of the receivable and its client a title is written from.
const QString ColunasTitulo = QStringLiteral(
    "R.ID_RECEBIMENTO, R.CD_CREDITO, R.DT_EMISSAO, R.DT_VENCIMENTO, R.VL_DOCUMENTO, C.TX_NOME, C.TP_CLIENTE, "
    "C.TX_CPF, C.TX_CNPJ, C.TX_ENDERECO, C.NR_NUMERO, C.TX_BAIRRO, C.TX_CEP, C.TX_CIDADE, C.TX_ESTADO");
// Must equal the number of columns in ColunasTitulo: the extra columns of Enviados are read from
// this offset on.
constexpr int NumeroColunasTitulo = 15;

// New titles: open receivables ('R', 'A', not received, with a CD_CREDITO) credited to the
// account's ledger account and with no row in CRM_COBRANCA_TITULOS yet, earliest due date first.
const QString Novos = QStringLiteral(
    "SELECT %1 FROM FSC_RECEBIMENTOS R LEFT JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = R.ID_CONTA_DEBITO "
    "WHERE R.ID_CONTA_CREDITO = ? AND R.TP_RECEBIMENTO = 'R' AND R.TP_SITUACAO = 'A' AND R.DT_RECEBIMENTO IS NULL "
    "AND R.CD_CREDITO > '' AND NOT EXISTS (SELECT 1 FROM CRM_COBRANCA_TITULOS T "
    "WHERE T.ID_RECEBIMENTO = R.ID_RECEBIMENTO) ORDER BY R.DT_VENCIMENTO, R.ID_RECEBIMENTO")
                          .arg(ColunasTitulo);

// The titles the bank holds (sent or registered, no write-off asked) with
// the receivable as it is now (its columns null when it was deleted).
const QString Enviados = QStringLiteral(
    "SELECT %1, T.ID_RECEBIMENTO, T.CD_NOSSO_NUMERO, T.DT_VENCIMENTO, T.VL_DOCUMENTO, T.VL_TAXA, T.NR_SEQUENCIA, "
    "R.TP_SITUACAO, R.DT_RECEBIMENTO, R.TP_RECEBIMENTO FROM CRM_COBRANCA_TITULOS T "
    "LEFT JOIN FSC_RECEBIMENTOS R ON R.ID_RECEBIMENTO = T.ID_RECEBIMENTO "
    "LEFT JOIN FSC_CLIENTES C ON C.ID_PLANOCONTA = R.ID_CONTA_DEBITO "
    "WHERE T.ID_CONTABANCARIA = ? AND T.TP_ESTADO IN ('E', 'R') AND T.TP_MOVIMENTO <> 'B' "
    "ORDER BY T.ID_RECEBIMENTO")
                             .arg(ColunasTitulo);

// A share of a value, rounded to cents: 2% of 102,50 is 2,05.
Money Percentual(Money valor, Money percentual)
{
    return valor.multipliedBy(percentual).dividedBy(100).roundedToCents();
}

// A title from the columns of ColunasTitulo, with the account's instructions.
Titulo Montar(const QVector<QVariant> &l, const ContaCobrancaBancaria &conta, const CobrancaBancaria::Instrucoes &in)
{
    const auto texto = [&](int i) { return l.value(i).toString().trimmed(); };
    Titulo t;
    t.idRecebimento = l.value(0).toInt();
    t.cliente = texto(5);
    t.taxa = conta.boleto.VL_COBRANCA;
    Cnab::TituloRemessa &d = t.dados;
    d.seuNumero = texto(1);
    d.idRecebimento = QString::number(t.idRecebimento);
    d.emissao = l.value(2).toDate();
    d.vencimento = l.value(3).toDate();
    // The receivable's value is rounded to cents and the account's slip fee is added to it. A
    // 100,00 receivable with a 2,50 fee is sent as 102,50, and interest, fine and discount are all
    // taken from that 102,50.
    const Money documento = ValueConversion::toMoney(l.value(4)).roundedToCents();
    d.valor = documento + t.taxa;
    d.jurosPorDia = Percentual(d.valor, in.percentualJuros);
    d.multa = Percentual(d.valor, in.percentualMulta);
    // No fine means no fine date; otherwise the fine applies from the day after the due date. The
    // discount date lies diasDesconto days before the due date.
    d.dataMulta = d.multa.isZero() ? QDate() : d.vencimento.addDays(1);
    d.desconto = Percentual(d.valor, in.percentualDesconto);
    d.dataDesconto = d.desconto.isZero() ? QDate() : d.vencimento.addDays(-in.diasDesconto);
    d.diasProtesto = in.diasProtesto;
    d.diasBaixa = in.diasBaixa;
    // A company, or a person without a CPF, is identified by CNPJ, and anyone else by CPF, reduced
    // to digits in both cases. The street gets ", number" only when the number is neither empty
    // nor "0".
    const bool juridica = texto(6) == QLatin1String("J");
    d.pagador = { t.cliente, Digitos(juridica || texto(7).isEmpty() ? texto(8) : texto(7)),
        texto(10).isEmpty() || texto(10) == QLatin1String("0") ? texto(9) : texto(9) + QStringLiteral(", ") + texto(10),
        texto(11), Digitos(texto(12)), texto(13), texto(14) };
    // The checks run in order and each one overwrites erro, so the last failure is the one kept: a
    // slip-code error outranks a missing CEP, which outranks a missing document. The CEP must have
    // exactly 8 digits.
    if (d.pagador.documento.isEmpty())
        t.erro = QStringLiteral("Cliente sem CPF ou CNPJ.");
    if (d.pagador.cep.size() != 8)
        t.erro = QStringLiteral("Cliente sem CEP.");
    // The nosso número as the printed slip computes it.
    const CodigosBoleto codigos = GerarCodigosBoleto(conta.boleto, { d.seuNumero, d.vencimento, documento });
    // The slip is computed from the receivable's own value, without the fee, and only the digits
    // of its nosso número are kept.
    d.nossoNumero = Digitos(codigos.TX_NOSSO_NUMERO);
    if (!codigos.erro.isEmpty())
        t.erro = codigos.erro;
    else if (d.nossoNumero.isEmpty())
        t.erro = QStringLiteral("A conta não calcula o nosso número deste banco.");
    return t;
}

// The change to ask of the bank for a title it holds; none when it is as sent.
std::optional<Cnab::Movimento> Mudanca(const QVector<QVariant> &l, const Titulo &t)
{
    // Offsets past the title columns, in the order of Enviados: +0 title id, +1 nosso número sent,
    // +2 due date sent, +3 value sent, +4 fee sent, +5 file number, +6 receivable situation, +7
    // receipt date, +8 receivable type.
    constexpr int c = NumeroColunasTitulo;
    // The receivable counts as existing only when the join found it and it is still of type 'R'; a
    // deleted receivable leaves every R column null.
    const bool existe = !l.value(c + 8).isNull() && l.value(c + 8).toString().trimmed() == QLatin1String("R");
    // Gone, received or no longer open: the bank is asked to write the title off.
    if (!existe || !l.value(c + 7).isNull() || l.value(c + 6).toString().trimmed() != QLatin1String("A"))
        return Cnab::Movimento::Baixa;
    // The date is checked before the value, so a title whose date and value both changed gets a
    // single movement, the new due date.
    if (t.dados.vencimento != l.value(c + 2).toDate())
        return Cnab::Movimento::AlteracaoVencimento;
    // Here, valor minus taxa is the receivable's current value, because Montar added the account's
    // fee; it is compared with the value stored when the title was sent.
    if (t.dados.valor - t.taxa != ValueConversion::toMoney(l.value(c + 3)).roundedToCents())
        return Cnab::Movimento::AlteracaoValor;
    return std::nullopt;
}

// The letters stored in CRM_COBRANCA_TITULOS.TP_MOVIMENTO. Enviados leaves out 'B', so a title
// asked for write-off is not selected again.
QString CodigoMovimento(Cnab::Movimento m)
{
    switch (m) {
    case Cnab::Movimento::Entrada:
        return QStringLiteral("E");
    case Cnab::Movimento::Baixa:
        return QStringLiteral("B");
    case Cnab::Movimento::AlteracaoVencimento:
        return QStringLiteral("V");
    case Cnab::Movimento::AlteracaoValor:
        return QStringLiteral("A");
    }
    return {};
}

} // namespace

// Titles with an error are left out of this count and of the total below, just as Gerar leaves
// them out of the file.
int Lote::quantidade() const
{
    return int(std::count_if(titulos.begin(), titulos.end(), [](const Titulo &t) { return t.erro.isEmpty(); }));
}

Money Lote::total() const
{
    Money total;
    for (const Titulo &t : titulos)
        if (t.erro.isEmpty())
            total += t.dados.valor;
    return total;
}

QString NomeTemporario(const QString &caminho, int idContaBancaria)
{
    return caminho + Parcial(idContaBancaria);
}

QVector<Lote> Selecionar(Connection &conexao, const QDate &hoje)
{
    // hoje is accepted and not used.
    Q_UNUSED(hoje);
    QVector<Lote> lotes;
    // Without the collection tables, no account is selected.
    if (!CobrancaBancaria::GarantirTabelas(conexao))
        return lotes;
    // An account is active when its TP_SITUACAO is 'A' or null. Only accounts that print slips
    // ('B' or 'C') and have a 240 or 400 layout are read, and each one yields a lot even when it
    // has nothing to send.
    const QVector<QVector<QVariant>> contas = Consultas::Linhas(conexao,
        QStringLiteral("SELECT B.ID_CONTABANCARIA FROM FSC_CONTASBANCARIAS B JOIN CRM_COBRANCA_CONTAS G ON "
                       "G.ID_CONTABANCARIA = B.ID_CONTABANCARIA WHERE G.TP_LAYOUT IN ('240', '400') AND "
                       "B.TP_COBRANCA IN ('B', 'C') AND COALESCE(B.TP_SITUACAO, 'A') = 'A' ORDER BY B.TX_DESCRICAO"));
    for (const QVector<QVariant> &c : contas) {
        Lote lote;
        lote.conta = ContaCobrancaBancaria::Ler(conexao, c.value(0).toInt());
        const CobrancaBancaria::Instrucoes instrucoes
            = CobrancaBancaria::InstrucoesEfetivas(conexao, lote.conta.configuracao);
        // New titles are found by the account's ledger account; sent titles, below, by the bank
        // account id.
        for (const QVector<QVariant> &l : Consultas::Linhas(conexao, Novos, { lote.conta.idPlanoConta }))
            lote.titulos.append(Montar(l, lote.conta, instrucoes));
        for (const QVector<QVariant> &l : Consultas::Linhas(conexao, Enviados, { lote.conta.idContaBancaria })) {
            constexpr int c = NumeroColunasTitulo;
            // Montar runs on the receivable as it is now. The id is taken from the title row,
            // because a deleted receivable leaves R.ID_RECEBIMENTO null.
            Titulo t = Montar(l, lote.conta, instrucoes);
            t.idRecebimento = l.value(c).toInt();
            const std::optional<Cnab::Movimento> m = Mudanca(l, t);
            // A title unchanged since it was sent is left out.
            if (!m)
                continue;
            t.dados.movimento = *m;
            // The bank knows the title by what it was sent.
            t.dados.nossoNumero = l.value(c + 1).toString().trimmed();
            t.dados.idRecebimento = QString::number(t.idRecebimento);
            // The fee is the one stored when the title was sent, so Marcar writes back valor minus
            // this fee as the value.
            t.taxa = ValueConversion::toMoney(l.value(c + 4));
            // A write-off needs no client data, so Montar's errors are dropped, and the title is
            // named by the due date and value (stored value plus stored fee) the bank already
            // holds. A change keeps Montar's error, and stays out of the file while the client
            // lacks a document or CEP.
            if (*m == Cnab::Movimento::Baixa) {
                t.erro.clear();
                t.dados.vencimento = l.value(c + 2).toDate();
                t.dados.valor = ValueConversion::toMoney(l.value(c + 3)) + t.taxa;
            }
            // Marcar updates the row only while it still holds this file number.
            t.sequenciaAnterior = l.value(c + 5).toInt();
            lote.titulos.append(t);
        }
        lotes.append(lote);
    }
    return lotes;
}

namespace {

// The marks of one title in the unit under way: a new one enters the
// table; one sent before changes only while it is still as this selection
// read it (another workstation may have sent it meanwhile).
bool Marcar(
    Connection &conexao, const Titulo &t, int idContaBancaria, int sequencia, int idUsuario, const QDateTime &momento)
{
    const Cnab::TituloRemessa &d = t.dados;
    const QVariant documento = QVariant::fromValue(d.valor - t.taxa);
    // A new title is inserted in state 'E' with movement 'E', its nosso número stored in
    // CobrancaBancaria::Numero form, the form RetornoBancario searches by, and its due date as a
    // midnight timestamp.
    if (d.movimento == Cnab::Movimento::Entrada)
        return conexao.execute(
            QStringLiteral(
                "INSERT INTO CRM_COBRANCA_TITULOS (ID_RECEBIMENTO, ID_CONTABANCARIA, TP_ESTADO, "
                "NR_SEQUENCIA, DT_ENVIO, TP_MOVIMENTO, CD_NOSSO_NUMERO, DT_VENCIMENTO, VL_DOCUMENTO, VL_TAXA, "
                "ID_USUARIO, DT_ATUALIZACAO) VALUES (?, ?, 'E', ?, ?, 'E', ?, ?, ?, ?, ?, ?)"),
            { t.idRecebimento, idContaBancaria, sequencia, momento, CobrancaBancaria::Numero(d.nossoNumero),
                QDateTime(d.vencimento, QTime(0, 0)), documento, QVariant::fromValue(t.taxa), idUsuario, momento });
    // A title sent before is updated only where NR_SEQUENCIA still equals sequenciaAnterior. If
    // another workstation has sent it since, RETURNING yields no row and this returns false, which
    // makes Gerar refuse the whole file. TP_ESTADO is left as it is.
    bool ok = false;
    const QVector<QVariant> l = Consultas::Devolvendo(conexao,
        QStringLiteral("UPDATE CRM_COBRANCA_TITULOS SET NR_SEQUENCIA = ?, DT_ENVIO = ?, TP_MOVIMENTO = ?, "
                       "DT_VENCIMENTO = ?, VL_DOCUMENTO = ?, ID_USUARIO = ?, DT_ATUALIZACAO = ? "
                       "WHERE ID_RECEBIMENTO = ? AND NR_SEQUENCIA = ? RETURNING ID_RECEBIMENTO"),
        { sequencia, momento, CodigoMovimento(d.movimento), QDateTime(d.vencimento, QTime(0, 0)), documento, idUsuario,
            momento, t.idRecebimento, t.sequenciaAnterior },
        &ok);
    return ok && !l.value(0).isNull();
}

bool Escrever(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    // NewOnly makes the open fail rather than overwrite an existing file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    // The write counts only if every byte was written, flushed, and synced to disk with fsync, so
    // the file is on disk before the unit commits.
    const bool escrito = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    return escrito && f.error() == QFileDevice::NoError;
}

// Takes the account's next file number in the unit under way: the row
// stays locked until the unit ends, so two workstations never hand out the
// same number, and a unit undone hands out none. It continues past the
// finance product's own last number (FSC_CONTASBANCARIAS.NR_REMESSA).
int ProximaSequencia(Connection &conexao, int idContaBancaria)
{
    // Makes sure the account has its row, so the update below always has a row to lock and
    // increment.
    conexao.execute(QStringLiteral("UPDATE OR INSERT INTO CRM_COBRANCA_CONTAS (ID_CONTABANCARIA) VALUES (?) "
                                   "MATCHING (ID_CONTABANCARIA)"),
        { idContaBancaria });
    // The next number is one past the larger of this table's number and
    // FSC_CONTASBANCARIAS.NR_REMESSA: with 41 here and 45 there, it returns 46. When no row comes
    // back the result is 0, which Gerar refuses.
    return Consultas::Devolvendo(conexao,
        QStringLiteral("UPDATE CRM_COBRANCA_CONTAS G SET NR_SEQUENCIA = MAXVALUE(COALESCE(NR_SEQUENCIA, 0), "
                       "COALESCE((SELECT B.NR_REMESSA FROM FSC_CONTASBANCARIAS B WHERE B.ID_CONTABANCARIA = "
                       "G.ID_CONTABANCARIA), 0)) + 1 WHERE ID_CONTABANCARIA = ? RETURNING NR_SEQUENCIA"),
        { idContaBancaria })
        .value(0)
        .toInt();
}

} // namespace

ArquivoEscrito Gerar(Connection &conexao, const Lote &lote, int idUsuario, const QDateTime &momento)
{
    const ContaCobrancaBancaria &conta = lote.conta;
    ArquivoEscrito escrito;
    escrito.idContaBancaria = conta.idContaBancaria;
    escrito.conta = conta.descricao;
    // Every refusal clears the path and number, and prefixes the account's description; returning
    // before confirmar leaves the unit unconfirmed.
    const auto recusar = [&](const QString &porque) {
        escrito.caminho.clear();
        escrito.sequencia = 0;
        escrito.erro = QStringLiteral("%1: %2 Nada foi gravado nem marcado.").arg(conta.descricao, porque);
        return escrito;
    };
    // The cheap checks come before the unit of work: a layout, at least one title without an
    // error, an existing folder, and the tables.
    if (!conta.configuracao.layout)
        return recusar(QStringLiteral("A conta não tem o layout dos arquivos configurado."));
    if (lote.quantidade() == 0)
        return recusar(QStringLiteral("Não há títulos a enviar."));
    const QString pasta = conta.configuracao.pasta;
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return recusar(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
    if (!CobrancaBancaria::GarantirTabelas(conexao))
        return recusar(QStringLiteral("Não foi possível criar as tabelas da cobrança bancária."));

    UnidadeTrabalho unidade(conexao);
    if (!unidade.iniciada())
        return recusar(QStringLiteral("Não foi possível abrir o banco de dados."));
    // Taken first in the unit: from here until the commit or undo, the account's row stays locked.
    const int sequencia = ProximaSequencia(conexao, conta.idContaBancaria);
    if (sequencia <= 0)
        return recusar(QStringLiteral("Não foi possível reservar o número do arquivo."));
    // Under the account's lock: no other workstation is between its marks
    // and its commit for this account now.
    Recuperar(conexao, conta.idContaBancaria);

    // Only titles without an error go into the file, in the lot's order.
    Cnab::Remessa remessa;
    remessa.layout = *conta.configuracao.layout;
    remessa.beneficiario = conta.beneficiario;
    remessa.sequencia = sequencia;
    remessa.geracao = momento.date();
    remessa.hora = momento.time();
    for (const Titulo &t : lote.titulos)
        if (t.erro.isEmpty())
            remessa.titulos.append(t.dados);
    const Cnab::ArquivoGerado arquivo = Cnab::GerarRemessa(remessa);
    if (!arquivo.erro.isEmpty())
        return recusar(arquivo.erro);
    // Refused when either the final name or its temporary name already exists, so an earlier file
    // is never replaced.
    const QString caminho = QDir(pasta).filePath(arquivo.nome);
    if (QFileInfo::exists(caminho) || QFileInfo::exists(NomeTemporario(caminho, conta.idContaBancaria)))
        return recusar(QStringLiteral("Já existe o arquivo %1 na pasta.").arg(arquivo.nome));

    // Marking stops at the first title that fails; the assignment inside the condition keeps that
    // result in marcado.
    bool marcado = true;
    for (const Titulo &t : lote.titulos)
        if (t.erro.isEmpty() && !(marcado = Marcar(conexao, t, conta.idContaBancaria, sequencia, idUsuario, momento)))
            break;
    if (!marcado)
        return recusar(QStringLiteral("Os títulos mudaram desde a seleção; selecione-os de novo."));
    // The file is recorded by name, which is how Recuperar later tells a committed temporary file
    // from an abandoned one. NR_REMESSA is set to this number, so the finance product's counter
    // stays in step.
    if (!conexao.execute(QStringLiteral("INSERT INTO CRM_COBRANCA_REMESSAS (ID_CONTABANCARIA, NR_SEQUENCIA, "
                                        "TX_ARQUIVO, DT_GERACAO, NR_TITULOS, VL_TOTAL, ID_USUARIO, DT_ATUALIZACAO) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            { conta.idContaBancaria, sequencia, arquivo.nome, momento, lote.quantidade(),
                QVariant::fromValue(lote.total()), idUsuario, momento })
        || !conexao.execute(QStringLiteral("UPDATE FSC_CONTASBANCARIAS SET NR_REMESSA = ?, DT_REMESSA = ? "
                                           "WHERE ID_CONTABANCARIA = ?"),
            { sequencia, momento, conta.idContaBancaria }))
        return recusar(QStringLiteral("O banco de dados recusou a gravação."));

    const QString temporario = NomeTemporario(caminho, conta.idContaBancaria);
    // The bytes go to the temporary name and reach disk before the commit; a failed write removes
    // the partial file.
    if (!Escrever(temporario, arquivo.bytes)) {
        QFile::remove(temporario);
        return recusar(QStringLiteral("Não foi possível gravar o arquivo na pasta \"%1\".").arg(pasta));
    }
    // If the commit fails the file is removed, so no file is left without marks.
    if (!unidade.confirmar()) {
        QFile::remove(temporario);
        return recusar(QStringLiteral("O banco de dados recusou a gravação."));
    }
    // From here the marks are committed, and the result carries the final path, number, count and
    // total even when the rename below fails.
    escrito.caminho = caminho;
    escrito.sequencia = sequencia;
    escrito.quantidade = lote.quantidade();
    escrito.total = lote.total();
    // A failed rename is reported only when the final name does not exist, and ok() is then false
    // although the file and marks are committed. The file keeps its temporary name until the
    // account's next Gerar runs Recuperar, which finds its CRM_COBRANCA_REMESSAS row and renames
    // it.
    if (!QFile::rename(temporario, caminho) && !QFileInfo::exists(caminho))
        escrito.erro = QStringLiteral("%1: o arquivo %2 foi gravado e marcado, mas ficou com o nome %3; a próxima "
                                      "remessa desta conta lhe dá o nome certo.")
                           .arg(conta.descricao, arquivo.nome, QFileInfo(temporario).fileName());
    return escrito;
}

void Recuperar(Connection &conexao, int idContaBancaria)
{
    const ConfiguracaoCobrancaBancaria c = CobrancaBancaria::Ler(conexao, idContaBancaria);
    // With no folder configured, there is nothing to clean.
    if (c.pasta.isEmpty())
        return;
    const QDir pasta(c.pasta);
    const QString parcial = Parcial(idContaBancaria);
    // Only this account's temporary files match; for account 7, "REM.7.parcial" stands for the
    // final name "REM".
    for (const QString &nome : pasta.entryList({ QLatin1Char('*') + parcial }, QDir::Files)) {
        const QString final = nome.chopped(parcial.size());
        // A row in CRM_COBRANCA_REMESSAS with the final name means the unit committed. Without it,
        // the file is removed; with it, the file is renamed, unless a file with the final name is
        // already there, in which case it is left as it is.
        const bool marcado = !conexao
                                  .selectRow(QStringLiteral("SELECT 1 FROM CRM_COBRANCA_REMESSAS WHERE "
                                                            "ID_CONTABANCARIA = ? AND TX_ARQUIVO = ?"),
                                      { idContaBancaria, final })
                                  .isEmpty();
        if (!marcado)
            QFile::remove(pasta.filePath(nome));
        else if (!QFileInfo::exists(pasta.filePath(final)))
            QFile::rename(pasta.filePath(nome), pasta.filePath(final));
    }
}

} // namespace RemessaBancaria
