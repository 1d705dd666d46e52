#include "billing/cnab/ArquivoCnab.h"

#include "billing/cnab/Cnab400.h"
#include "billing/cnab/Febraban240.h"
#include "billing/cnab/LinhasArquivo.h"

namespace Cnab {

namespace {

QString SemZerosAEsquerda(const QString &codigo)
{
    QString t = codigo.trimmed();
    while (t.size() > 1 && t.front() == u'0')
        t.remove(0, 1);
    return t;
}

} // namespace

bool BancoSuportado(Layout layout, const QString &banco)
{
    if (layout == Layout::Cnab240)
        return Banco240PorCodigo(banco) != nullptr;
    return Banco400PorCodigo(banco) != nullptr;
}

ArquivoGerado GerarRemessa(const Remessa &remessa)
{
    const QString &codigo = remessa.beneficiario.banco;
    if (remessa.layout == Layout::Cnab240) {
        if (const Banco240 *banco = Banco240PorCodigo(codigo))
            return GerarRemessa240(remessa, *banco);
    } else if (const Banco400 *banco = Banco400PorCodigo(codigo)) {
        return GerarRemessa400(remessa, *banco);
    }
    return { {}, {},
        QStringLiteral("O banco %1 não tem remessa no layout CNAB %2.")
            .arg(codigo, QLatin1String(remessa.layout == Layout::Cnab240 ? "240" : "400")) };
}

LeituraRetorno LerRetorno(const QByteArray &bytes)
{
    if (bytes.size() > LimiteBytes)
        return { {}, QStringLiteral("O arquivo tem mais de %1 MB: não é um arquivo de retorno.").arg(LimiteBytes >> 20),
            0 };
    const LinhasArquivo linhas = SepararLinhas(bytes);
    if (!linhas.erro.isEmpty())
        return { {}, linhas.erro, linhas.linhaErro };
    const qsizetype largura = linhas.linhas.first().size();
    if (largura == 240)
        return LerRetorno240(linhas.linhas);
    if (largura == 400)
        return LerRetorno400(linhas.linhas);
    return { {},
        NaLinha(
            1, QStringLiteral("o registro tem %1 caracteres; um retorno tem registros de 240 ou 400.").arg(largura)),
        1 };
}

bool RetornoDaConta(const Retorno &retorno, const Beneficiario &conta, QString *erro)
{
    const struct
    {
        const char *mensagem; // %1 the file's, %2 the account's
        QString doArquivo, daConta;
        bool sempre;
    } partes[] = {
        { "O banco do arquivo (%1) não é o da conta (%2).", retorno.banco, conta.banco, true },
        { "O convênio do arquivo (%1) não é o da conta (%2).", retorno.convenio, conta.convenio, false },
        { "A agência do arquivo (%1) não é a da conta (%2).", retorno.agencia, conta.agencia, false },
        { "A conta do arquivo (%1) não é a da conta cadastrada (%2).", retorno.conta, conta.conta, false },
    };
    for (const auto &p : partes) {
        if (!p.sempre && p.doArquivo.trimmed().isEmpty())
            continue;
        if (SemZerosAEsquerda(p.doArquivo) != SemZerosAEsquerda(p.daConta)) {
            if (erro)
                *erro = QString::fromUtf8(p.mensagem).arg(p.doArquivo.trimmed(), p.daConta.trimmed());
            return false;
        }
    }
    return true;
}

} // namespace Cnab
