/*
 * Builds one row of the "Cobranca" table from a selected receivable. Calcular copies the selected
 * columns and decodes memo bytes, then composes the instruction text, the addressee and payer
 * texts, the due date, the amount in words, the fee and the beneficiary. For accounts with a bank
 * it also writes the slip codes, and it adds a Pix code when the account allows one. Campos lists
 * Selecionados and then Calculados, and ImpressaoCobranca uses that list as the table's columns,
 * so any key the layouts read must be in one of the two arrays. Failures are returned in
 * Resultado.erro; the row values are filled in either way.
 */
#include "billing/boletos/LinhaCobranca.h"

#include "billing/boletos/ContasCobranca.h"
#include "data/Money.h"
#include "data/Windows1252.h"
#include "funcoes/uExtenso.h"
#include "funcoes/uPix.h"

#include <QDateTime>

namespace {

// Copied unchanged from the query row; a column the query lacks becomes an invalid QVariant.
const char *const Selecionados[] = { "ID_CLIENTE", "CD_CLIENTE", "TX_NOME", "TX_EMAIL", "TX_ENDERECO", "NR_NUMERO",
    "TX_COMPLEMENTO", "TX_BAIRRO", "TX_CIDADE", "TX_ESTADO", "TX_CEP", "TX_CNPJ", "TX_CPF", "TX_IE", "ID_RECEBIMENTO",
    "ID_CONTA_CREDITO", "ID_CENTROCUSTO", "TX_CENTROCUSTO", "TX_DESCRICAO", "TX_REFERENCIA", "CD_CREDITO", "DT_EMISSAO",
    "DT_VENCIMENTO", "VL_DOCUMENTO", "VL_DESCONTO_FIXO", "VL_LIQUIDO", "VL_MULTA", "NR_PARCELA", "NR_PARCELAS",
    "TL_MENSAGENS", "TL_INSTRUCOES", "TL_OBSERVACAO" };

// Written by Calcular and its helpers. A key left unwritten (for example the bank codes when there
// is no bank) gives an empty column in the table.
const char *const Calculados[] = { "TX_COBRANCA_NOME", "TX_COBRANCA_DOCUMENTO", "TX_COBRANCA_ENDERECO",
    "NR_COBRANCA_NUMERO", "TX_COBRANCA_COMPLEMENTO", "TX_COBRANCA_BAIRRO", "TX_COBRANCA_CIDADE", "TX_COBRANCA_ESTADO",
    "TX_COBRANCA_CEP", "TX_VENCIMENTO", "TX_EXTENSO", "CD_BANCO", "TX_CARTEIRA", "TX_CODIGO_BARRAS", "TX_REPRESENTACAO",
    "TX_NOSSO_NUMERO", "TX_AGENCIA_CODIGO", "TX_CODIGO_BANCO", "TX_PAGADOR_ENDERECO", "TX_PAGADOR_CIDADE", "TX_PARCELA",
    "TX_BANCO", "BL_LOGO", "TX_BENEFICIARIO", "TX_BENEFICIARIO_LINHA", "TX_BENEFICIARIO_ENDERECO",
    "TX_LOCALPAGAMENTO_1", "TX_LOCALPAGAMENTO_2", "VL_COBRANCA", "VL_COBRADO", "TX_CONTA", "TX_PIX" };

// A missing column gives an empty string.
QString campo(const QVariantMap &m, const QString &nome)
{
    return m.value(nome).toString().trimmed();
}

QString campo(const QVariantMap &m, const char *nome)
{
    return campo(m, QLatin1String(nome));
}

Money dinheiro(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    return Money::fromStoredDouble(v.toDouble());
}

// Memo columns of the finance product are stored as bytes of its code page.
QVariant memo(const QVariant &v)
{
    // Byte arrays are decoded; any other variant, including text or null, is returned as it is.
    if (v.metaType() == QMetaType::fromType<QByteArray>())
        return Windows1252::decode(v.toByteArray());
    return v;
}

// The static Pix of the amount charged, identified by the nosso número (or
// the document number). A bank slip's own hybrid QR Code, when its bank
// sends one, is to take the place of this code.
void pix(const ContaCobranca &conta, QVariantMap &out)
{
    // Formulario counts as a slip here. Slips get a Pix only with pixNosBoletos, while Recibo,
    // Carne and Duplicata get one whenever the account's Pix is filled. When no Pix is made,
    // TX_PIX is never written.
    const bool boleto = conta.tipo == TipoRelatorioCobranca::Boleto || conta.tipo == TipoRelatorioCobranca::Formulario;
    if (!conta.pix.preenchido() || (boleto && !conta.pixNosBoletos))
        return;
    // Read from out, so on bank accounts the bank's nosso número is used. Without a bank the key
    // is absent and CD_CREDITO identifies the charge.
    const QString nossoNumero = campo(out, "TX_NOSSO_NUMERO");
    // VL_COBRADO, which already includes the fee, has been written before either pix call.
    const PixGerado gerado = GerarPixCopiaECola(
        { conta.pix.chave, conta.pix.nome, conta.pix.cidade, out.value(QStringLiteral("VL_COBRADO")).value<Money>(),
            nossoNumero.isEmpty() ? campo(out, "CD_CREDITO") : nossoNumero, {} });
    out[QStringLiteral("TX_PIX")] = gerado.codigo;
}

void destinatario(const QVariantMap &r, QVariantMap &out)
{
    // An empty value or "A" uses the client's own columns, and "P", "M" and "R" use the TX_PAI_,
    // TX_MAE_ and TX_RESP_ columns. Any other value writes no addressee fields, so they print
    // blank.
    const QString tipo = campo(r, "TP_CORRESPONDENCIA");
    auto por = [&](const QString &prefixo, const QString &documento) {
        out[QStringLiteral("TX_COBRANCA_NOME")] = campo(r, prefixo + QStringLiteral("NOME"));
        out[QStringLiteral("TX_COBRANCA_DOCUMENTO")] = documento;
        out[QStringLiteral("TX_COBRANCA_ENDERECO")] = campo(r, prefixo + QStringLiteral("ENDERECO"));
        out[QStringLiteral("TX_COBRANCA_BAIRRO")] = campo(r, prefixo + QStringLiteral("BAIRRO"));
        out[QStringLiteral("TX_COBRANCA_CIDADE")] = campo(r, prefixo + QStringLiteral("CIDADE"));
        out[QStringLiteral("TX_COBRANCA_ESTADO")] = campo(r, prefixo + QStringLiteral("ESTADO"));
        out[QStringLiteral("TX_COBRANCA_CEP")] = campo(r, prefixo + QStringLiteral("CEP"));
    };
    if (tipo.isEmpty() || tipo == QStringLiteral("A")) {
        // TP_CORRESPONDENCIA of "F" selects TX_CPF; any other value, empty included, selects
        // TX_CNPJ. Only the client's own address supplies a number and a complement.
        por(QStringLiteral("TX_"), campo(r, campo(r, "TP_CLIENTE") != QStringLiteral("F") ? "TX_CNPJ" : "TX_CPF"));
        out[QStringLiteral("TX_COBRANCA_NOME")] = campo(r, "TX_NOME");
        out[QStringLiteral("NR_COBRANCA_NUMERO")] = r.value(QStringLiteral("NR_NUMERO"));
        out[QStringLiteral("TX_COBRANCA_COMPLEMENTO")] = campo(r, "TX_COMPLEMENTO");
    } else if (tipo == QStringLiteral("P") || tipo == QStringLiteral("M") || tipo == QStringLiteral("R")) {
        const QString prefixo = tipo == QStringLiteral("P") ? QStringLiteral("TX_PAI_")
            : tipo == QStringLiteral("M")                   ? QStringLiteral("TX_MAE_")
                                                            : QStringLiteral("TX_RESP_");
        por(prefixo, campo(r, prefixo + QStringLiteral("CPF")));
    }
}

// Parts that are blank after trimming are dropped, so separators never repeat: {"Rua A", "", "12"}
// with ", " gives "Rua A, 12".
QString juntar(const QStringList &partes, const QString &separador)
{
    QStringList cheias;
    for (const QString &p : partes)
        if (!p.trimmed().isEmpty())
            cheias.append(p.trimmed());
    return cheias.join(separador);
}

// Example: address "Rua A", number 12 and no complement give "Rua A, 12". Bairro "Centro", a city
// with no state and no CEP give "Centro - " followed by the city.
void textosPagador(QVariantMap &out)
{
    const QString numero = out.value(QStringLiteral("NR_COBRANCA_NUMERO")).toString();
    out[QStringLiteral("TX_PAGADOR_ENDERECO")]
        = juntar({ juntar({ campo(out, "TX_COBRANCA_ENDERECO"), numero }, QStringLiteral(", ")),
                     campo(out, "TX_COBRANCA_COMPLEMENTO") },
            QStringLiteral(" - "));
    const QString cidade
        = juntar({ campo(out, "TX_COBRANCA_CIDADE"), campo(out, "TX_COBRANCA_ESTADO") }, QStringLiteral("/"));
    const QString cep = campo(out, "TX_COBRANCA_CEP");
    out[QStringLiteral("TX_PAGADOR_CIDADE")]
        = juntar({ campo(out, "TX_COBRANCA_BAIRRO"), cidade, cep.isEmpty() ? QString() : QStringLiteral("CEP ") + cep },
            QStringLiteral(" - "));
}

// The bank row's holder and CNPJ win when they are filled, otherwise the company's are used. The
// address always comes from the company row.
void beneficiario(const ContaCobranca &conta, const QVariantMap &empresa, QVariantMap &out)
{
    const QVariantMap &b = conta.banco;
    const QString nome = campo(b, "TX_TITULAR").isEmpty() ? campo(empresa, "TX_NOME") : campo(b, "TX_TITULAR");
    const QString cnpj = campo(b, "TX_CNPJ").isEmpty() ? campo(empresa, "TX_CNPJ") : campo(b, "TX_CNPJ");
    out[QStringLiteral("TX_BENEFICIARIO")] = nome;
    out[QStringLiteral("TX_BENEFICIARIO_LINHA")]
        = juntar({ nome, cnpj.isEmpty() ? QString() : QStringLiteral("CNPJ: ") + cnpj }, QStringLiteral(" - "));
    const QString numero = campo(empresa, "NR_NUMERO");
    out[QStringLiteral("TX_BENEFICIARIO_ENDERECO")] = juntar(
        { juntar({ campo(empresa, "TX_ENDERECO"), numero }, QStringLiteral(", ")), campo(empresa, "TX_BAIRRO"),
            juntar({ campo(empresa, "TX_CIDADE"), campo(empresa, "TX_ESTADO") }, QStringLiteral("/")),
            campo(empresa, "TX_CEP").isEmpty() ? QString() : QStringLiteral("CEP ") + campo(empresa, "TX_CEP") },
        QStringLiteral(" - "));
    out[QStringLiteral("TX_BANCO")] = campo(b, "TX_BANCO");
    out[QStringLiteral("BL_LOGO")] = b.value(QStringLiteral("BL_LOGO"));
    out[QStringLiteral("TX_LOCALPAGAMENTO_1")] = campo(b, "TX_LOCALPAGAMENTO_1");
    out[QStringLiteral("TX_LOCALPAGAMENTO_2")] = campo(b, "TX_LOCALPAGAMENTO_2");
    // The bank description is used when the account has a bank, otherwise the cash account's.
    // ImpressaoCobranca uses TX_CONTA in the e-mailed report's name.
    out[QStringLiteral("TX_CONTA")] = conta.temBanco() ? campo(b, "TX_DESCRICAO") : campo(conta.caixa, "TX_DESCRICAO");
}

} // namespace

namespace LinhaCobranca {

// Selected columns come first, then calculated ones.
QStringList Campos()
{
    QStringList campos;
    for (const char *c : Selecionados)
        campos.append(QString::fromLatin1(c));
    for (const char *c : Calculados)
        campos.append(QString::fromLatin1(c));
    return campos;
}

// abs means a negative amount is spelled as positive. The number reaches TExtenso with two
// decimals and a comma separator.
QString Extenso(const QVariant &valor)
{
    TExtenso extenso = TExtenso::Financeiro();
    extenso.setNumero(dinheiro(valor).abs().toPlainString(2, QLatin1Char(',')));
    return QStringLiteral("(") + extenso.Extenso().trimmed() + QStringLiteral(")");
}

// Rates and amounts that are zero or negative are left out. With only a rate of juros the text
// reads "Após o vencimento cobrar juros de …% ao dia". The lines are joined with '\n'.
QString Instrucoes(const QVariantMap &r)
{
    // The lambda also reads VL_DESCONTO_FIXO, which is shown as an amount in R$, not a rate.
    const auto percentual = [&r](const char *coluna) { return dinheiro(r.value(QLatin1String(coluna))); };
    const Money multa = percentual("PR_INSTRUCAO_MULTA");
    const Money juros = percentual("PR_INSTRUCAO_JUROS");
    const Money desconto = percentual("VL_DESCONTO_FIXO");
    const Money descontoDia = percentual("PR_BOLETO_DESCONTO_DIA");
    QStringList linhas;
    QStringList encargos;
    if (multa > Money())
        encargos << QStringLiteral("multa de %1%").arg(multa.toDisplayString(2));
    if (juros > Money())
        encargos << QStringLiteral("juros de %1% ao dia").arg(juros.toDisplayString(2));
    if (!encargos.isEmpty())
        linhas << QStringLiteral("Após o vencimento cobrar ") + encargos.join(QStringLiteral(" e "));
    if (desconto > Money())
        linhas << QStringLiteral("Até o vencimento conceder desconto de R$ %1").arg(desconto.toDisplayString(2));
    if (descontoDia > Money())
        linhas << QStringLiteral("Conceder desconto de %1% ao dia por antecipação").arg(descontoDia.toDisplayString(2));
    const QString proprias = memo(r.value(QStringLiteral("TL_INSTRUCOES"))).toString().trimmed();
    if (!proprias.isEmpty())
        linhas << proprias;
    return linhas.join(u'\n');
}

Resultado Calcular(
    const QVariantMap &r, const ContaCobranca &conta, const QVariantMap &empresa, bool contraApresentacao)
{
    Resultado res;
    QVariantMap &out = res.valores;
    // The selected values are copied first. The three memo columns are then overwritten with
    // decoded text, and TL_INSTRUCOES is replaced by the composed instructions, which end with the
    // decoded memo.
    for (const char *c : Selecionados)
        out.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
    for (const char *c : { "TL_MENSAGENS", "TL_INSTRUCOES", "TL_OBSERVACAO" })
        out[QString::fromLatin1(c)] = memo(r.value(QString::fromLatin1(c)));
    out[QStringLiteral("TL_INSTRUCOES")] = Instrucoes(r);

    // destinatario runs first because textosPagador reads the TX_COBRANCA_* values it writes.
    destinatario(r, out);
    textosPagador(out);
    // An invalid or null date prints as an empty TX_VENCIMENTO, and the slip codes below receive
    // the same date.
    const QDate vencimento = r.value(QStringLiteral("DT_VENCIMENTO")).toDateTime().date();
    out[QStringLiteral("TX_VENCIMENTO")] = contraApresentacao ? QStringLiteral("CONTRA APRESENTAÇÃO")
                                                              : vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    out[QStringLiteral("TX_EXTENSO")] = Extenso(r.value(QStringLiteral("VL_DOCUMENTO")));
    const QString parcela = r.value(QStringLiteral("NR_PARCELA")).toString();
    // Parcel "3" of "10" gives "3/10"; without a parcel number the field stays empty.
    out[QStringLiteral("TX_PARCELA")]
        = parcela.isEmpty() ? QString() : parcela + u'/' + r.value(QStringLiteral("NR_PARCELAS")).toString();
    beneficiario(conta, empresa, out);

    const Money documento = dinheiro(r.value(QStringLiteral("VL_DOCUMENTO")));
    // The fee comes from the bank row, so an account without a bank charges 0. Example: liquid
    // 100.00 and fee 2.50 give VL_COBRADO 102.50.
    const Money tarifa = Money::fromStoredDouble(conta.banco.value(QStringLiteral("VL_COBRANCA")).toDouble());
    out[QStringLiteral("VL_COBRANCA")] = QVariant::fromValue(tarifa);
    out[QStringLiteral("VL_COBRADO")] = QVariant::fromValue(dinheiro(r.value(QStringLiteral("VL_LIQUIDO"))) + tarifa);

    // An account without a bank gets no codes and no error; only a Pix may be added.
    if (!conta.temBanco()) {
        pix(conta, out);
        return res;
    }
    // The codes are computed from VL_DOCUMENTO, not from VL_COBRADO.
    const DadosTitulo titulo { campo(r, "CD_CREDITO"), vencimento, documento };
    const CodigosBoleto codigos = GerarCodigosBoleto(conta.dadosBoleto(), titulo);
    out[QStringLiteral("CD_BANCO")] = codigos.CD_BANCO;
    out[QStringLiteral("TX_CARTEIRA")] = codigos.TX_CARTEIRA;
    out[QStringLiteral("TX_CODIGO_BARRAS")] = codigos.TX_CODIGO_BARRAS;
    out[QStringLiteral("TX_REPRESENTACAO")] = codigos.TX_REPRESENTACAO;
    out[QStringLiteral("TX_NOSSO_NUMERO")] = codigos.TX_NOSSO_NUMERO;
    out[QStringLiteral("TX_AGENCIA_CODIGO")] = codigos.TX_AGENCIA_CODIGO;
    out[QStringLiteral("TX_CODIGO_BANCO")] = codigos.TX_CODIGO_BANCO;
    // The Pix is made after the codes so that the bank's nosso número identifies it.
    pix(conta, out);
    // Only accounts that require codes fail here. The generator's own error is reported first, and
    // otherwise a barcode not 44 characters long.
    if (conta.exigeCodigos()) {
        if (!codigos.erro.isEmpty())
            res.erro = codigos.erro;
        else if (codigos.TX_CODIGO_BARRAS.size() != 44)
            res.erro = QStringLiteral("O código de cobrança \"%1\" da conta não tem leiaute de boleto.")
                           .arg(conta.dadosBoleto().CD_COBRANCA);
    }
    return res;
}

} // namespace LinhaCobranca
