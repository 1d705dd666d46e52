#include "funcoes/uCodigosBoleto.h"

#include "funcoes/uFuncoes.h"

#include <utility>

namespace {

// A record field that goes into the barcode holds something other than
// digits, or not as many as the layout needs.
struct CampoInvalido
{
    QString mensagem;
};

QString Z(const QString &texto, int largura)
{
    return CompletarZeros(texto, largura);
}

// A record field as it enters the free field, refused unless it is made of
// decimal digits.
struct Campo
{
    const char *nome; // for the messages: "A agência"
    QString valor;

    // Zero-padded (or cut) to largura.
    QString completado(int largura) const { return digitos(Z(valor, largura)); }
    // As recorded: nothing pads it, so it must have exactly largura digits.
    QString exato(int largura) const
    {
        const QString texto = digitos(valor);
        if (texto.size() != largura)
            throw CampoInvalido { QStringLiteral("%1 deve ter %2 dígitos neste leiaute: \"%3\"")
                                      .arg(QString::fromUtf8(nome), QString::number(largura), valor) };
        return texto;
    }

private:
    QString digitos(const QString &texto) const
    {
        if (SomenteNumeros(texto).size() != texto.size())
            throw CampoInvalido {
                QStringLiteral("%1 contém caracteres que não são dígitos: \"%2\"").arg(QString::fromUtf8(nome), valor)
            };
        return texto;
    }
};

// The record as a layout reads it. The members are the recorded texts, used
// for what is printed; the accessors give the fields that enter the barcode.
struct Entradas
{
    QString A, AD, C, CD, V, D;
    QString k; // carteira
    QDate vencimento;

    Campo agencia() const { return { "A agência", A }; }
    Campo conta() const { return { "A conta", C }; }
    Campo convenio() const { return { "O convênio", V }; }
    Campo documento() const { return { "O número do documento", D }; }
};

// What a bank layout contributes: the 25-digit free field of the barcode and
// two texts printed on the slip.
struct Composicao
{
    QString livre;
    QString nossoNumero;
    QString agenciaCodigo;
};

QString agenciaContaCompletas(const Entradas &e)
{
    return Z(e.A, 4) + u'-' + e.AD + u" / " + Z(e.C, 7) + u'-' + e.CD;
}

QString agenciaContaItau(const Entradas &e)
{
    return e.A + u'/' + e.C + u'-' + e.CD;
}

QString agenciaContaBrasil(const Entradas &e)
{
    return e.A + u'-' + e.AD + u'/' + e.C + u'-' + e.CD;
}

Composicao hsbc(const Entradas &e)
{
    const QString N = e.documento().completado(13);
    // Day of the year and last digit of the year of the due date.
    const QString J = Z(QString::number(e.vencimento.dayOfYear()), 3) + QString::number(e.vencimento.year() % 10);
    return { e.convenio().completado(7) + N + J + u'2', N, agenciaContaCompletas(e) };
}

Composicao unibanco(const Entradas &e)
{
    const QString N = e.documento().completado(14);
    return { u'5' + e.convenio().completado(7) + u"00" + N + Modulo11(N), N, agenciaContaCompletas(e) };
}

Composicao bradesco(const Entradas &e)
{
    const QString N = e.documento().completado(11);
    return { e.agencia().completado(4) + e.k + N + e.conta().completado(7) + u'0',
        e.k + u'/' + N + u'-' + Modulo11Base7(e.k + N), agenciaContaCompletas(e) };
}

Composicao caixa(const Entradas &e)
{
    const QString N = (e.k == u"CR" ? QStringLiteral("14") : QStringLiteral("24")) + e.documento().completado(16);
    // The recorded account check digit is printed as the beneficiary code's.
    return { u'1' + e.convenio().completado(6) + N, N + u'-' + Modulo11(N), Z(e.A, 4) + u" / " + e.V + u" - " + e.CD };
}

Composicao real(const Entradas &e)
{
    const QString N = e.documento().completado(13);
    const QString A = e.agencia().completado(4);
    const QString C = e.conta().completado(7);
    return { A + C + Modulo10(N + A + C) + N, N, Z(e.A, 4) + u'/' + Z(e.C, 7) + u'-' + e.CD };
}

Composicao santander(const Entradas &e)
{
    // The digit covers only the seven rightmost digits of the document.
    const QString N = e.documento().completado(12) + Modulo11Zero(e.documento().completado(7));
    return { u'9' + e.convenio().completado(7) + N + u'0' + e.k, N, Z(e.A, 4) + u'-' + e.AD + u" / " + e.V };
}

// Agency (4 digits) and account (5) enter as recorded; the account digit in
// the barcode is computed, the recorded one is only printed.
Composicao itau(const Entradas &e)
{
    const QString A = e.agencia().exato(4);
    const QString C = e.conta().exato(5);
    const QString N = e.documento().completado(8);
    const QString K1 = Modulo10(A + C + e.k + N);
    return { e.k + N + K1 + A + C + Modulo10(A + C) + u"000", e.k + u'/' + N + u'-' + K1, agenciaContaItau(e) };
}

// Document (7 digits) and account (5) enter as recorded.
Composicao itauDireta(const Entradas &e)
{
    const QString N = e.documento().completado(8);
    const QString corpo = e.k + N + e.documento().exato(7) + e.conta().exato(5);
    return { corpo + Modulo10(corpo) + u'0', N, agenciaContaItau(e) };
}

// Six-digit agreement, seventeen-digit nosso número, service "21".
Composicao brasilConvenio6(const Entradas &e)
{
    const QString N = e.documento().completado(17);
    return { e.convenio().exato(6) + N + u"21", N, agenciaContaBrasil(e) };
}

// Seven-digit agreement within the nosso número; the carteira closes the field.
Composicao brasilConvenio7(const Entradas &e)
{
    const QString N = e.convenio().completado(7) + e.documento().completado(10);
    return { u"000000" + N + e.k, N, agenciaContaBrasil(e) };
}

struct Leiaute
{
    const char *codigo; // CD_COBRANCA that selects the row
    const char *banco; // shown bank; its first three digits open the barcode
    const char *carteira;
    Composicao (*compor)(const Entradas &);
};

const Leiaute Leiautes[] = {
    { "399-CNR", "399-9", "CNR", hsbc },
    { "399-REG", "399-9", "REG", hsbc },
    // Unibanco's bank check digit is 0, so both carteiras show "409-0".
    { "409-20", "409-0", "20", unibanco },
    { "409-06", "409-0", "06", unibanco },
    { "237-06", "237-2", "06", bradesco },
    { "237-09", "237-2", "09", bradesco },
    { "104-SIGCB-CR", "104-0", "CR", caixa },
    { "104-SIGCB-SR", "104-0", "SR", caixa },
    { "356-20", "356-5", "20", real },
    { "356-42", "356-5", "42", real },
    { "356-57", "356-5", "57", real },
    { "033-101", "033-7", "101", santander },
    { "033-102", "033-7", "102", santander },
    { "341-109", "341-7", "109", itau },
    { "341-112", "341-7", "112", itau },
    { "341-175", "341-7", "175", itau },
    { "341-198", "341-7", "198", itauDireta },
    { "001-18-4", "001-9", "18", brasilConvenio6 },
    { "001-18-6", "001-9", "18", brasilConvenio6 },
    { "001-17-7", "001-9", "17", brasilConvenio7 },
    { "001-18-7", "001-9", "18", brasilConvenio7 },
};

const Leiaute *leiauteDoCodigo(const QString &codigo)
{
    for (const Leiaute &leiaute : Leiautes)
        if (codigo == QLatin1String(leiaute.codigo))
            return &leiaute;
    return nullptr;
}

// Document value plus slip fee as the ten barcode digits.
QString valorDoBoleto(const DadosContaCobranca &conta, const DadosTitulo &titulo)
{
    const Money total = titulo.VL_DOCUMENTO + conta.VL_COBRANCA;
    const QString valor = ValorCodigoBarras(total, 10);
    if (valor.contains(u'-'))
        throw CampoInvalido { QStringLiteral("O valor do boleto é negativo: %1").arg(total.toDisplayString()) };
    return valor;
}

void preencher(
    CodigosBoleto &codigos, const Leiaute &leiaute, const DadosContaCobranca &conta, const DadosTitulo &titulo)
{
    const Entradas entradas { conta.CD_AGENCIA, conta.CD_AGENCIA_DV, conta.CD_CONTA, conta.CD_CONTA_DV,
        conta.CD_CONVENIO, titulo.CD_CREDITO, QString::fromLatin1(leiaute.carteira), titulo.DT_VENCIMENTO };
    const Composicao composicao = leiaute.compor(entradas);
    const QString banco = QString::fromLatin1(leiaute.banco).left(3) + u'9';
    const QString fator = FatorVencimento(titulo.DT_VENCIMENTO);
    const QString valor = valorDoBoleto(conta, titulo);
    const QString barras = InserirDigitoBarras(banco + fator + valor + composicao.livre);
    // Unreachable while every layout checks the widths of its fields; guards a new layout.
    if (barras.size() != 44)
        throw CampoInvalido { QStringLiteral("O código de barras teria %1 dígitos em vez de 44").arg(barras.size()) };

    codigos.CD_BANCO = QString::fromLatin1(leiaute.banco);
    codigos.TX_CARTEIRA = entradas.k;
    codigos.TX_CODIGO_BARRAS = barras;
    codigos.TX_REPRESENTACAO = LinhaDigitavel(banco + composicao.livre + barras.mid(4, 1) + fator + valor);
    codigos.TX_NOSSO_NUMERO = composicao.nossoNumero;
    codigos.TX_AGENCIA_CODIGO = composicao.agenciaCodigo;
}

void cortarAosTamanhos(CodigosBoleto &codigos)
{
    static constexpr std::pair<QString CodigosBoleto::*, int> Tamanhos[] = {
        { &CodigosBoleto::CD_BANCO, 10 },
        { &CodigosBoleto::TX_CARTEIRA, 5 },
        { &CodigosBoleto::TX_CODIGO_BARRAS, 60 },
        { &CodigosBoleto::TX_REPRESENTACAO, 60 },
        { &CodigosBoleto::TX_NOSSO_NUMERO, 20 },
        { &CodigosBoleto::TX_AGENCIA_CODIGO, 20 },
        { &CodigosBoleto::TX_CODIGO_BANCO, 10 },
    };
    for (const auto &[campo, tamanho] : Tamanhos)
        (codigos.*campo).truncate(tamanho);
}

CodigosBoleto falha(const QString &mensagem)
{
    CodigosBoleto codigos;
    codigos.erro = mensagem;
    return codigos;
}

} // namespace

CodigosBoleto GerarCodigosBoleto(const DadosContaCobranca &conta, const DadosTitulo &titulo)
{
    CodigosBoleto codigos;
    try {
        if (const Leiaute *leiaute = leiauteDoCodigo(conta.CD_COBRANCA))
            preencher(codigos, *leiaute, conta, titulo);
        else if (conta.CD_COBRANCA.startsWith(u"001"))
            codigos.CD_BANCO = QStringLiteral("001-9");
    } catch (const CampoInvalido &erro) {
        return falha(erro.mensagem);
    } catch (const DigitoInvalido &erro) {
        // Unreachable while every layout checks its fields; guards a new layout.
        return falha(
            QStringLiteral("O código de barras contém caracteres que não são dígitos: \"%1\"").arg(erro.texto()));
    }
    codigos.TX_CODIGO_BANCO = conta.CD_BANCO + u'-' + conta.CD_BANCO_DV;
    cortarAosTamanhos(codigos);
    return codigos;
}
