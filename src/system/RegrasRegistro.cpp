#include "system/RegrasRegistro.h"

#include "data/Dataset.h"
#include "framework/services/Services.h"
#include "system/udtmSistema.h"

namespace {

void postarMestreNovo(Dataset *detalhe)
{
    Dataset *mestre = detalhe->master();
    if (!mestre || mestre->state() != Dataset::State::Insert)
        return;
    if (!mestre->post() || !mestre->edit())
        detalhe->abort();
}

void carimbar(TdtmSistema &sistema, Dataset &ds, RegraTabela::Carimbo carimbo)
{
    if (carimbo == RegraTabela::Carimbo::Nenhum)
        return;
    if (carimbo == RegraTabela::Carimbo::UsuarioEData)
        ds.setValue(QStringLiteral("ID_USUARIO"), sistema.IdUsuarioAtual);
    ds.setValue(QStringLiteral("DT_ATUALIZACAO"), Services::clock().now());
}

// The key from the table's counter; it stays empty when the counter could
// not hand one out.
bool atribuirChave(TdtmSistema &sistema, Dataset &ds, const RegraTabela &regra)
{
    const int chave = sistema.GerarCodigo(regra.contador);
    if (chave > 0)
        ds.setValue(regra.campoChave, chave);
    return chave > 0;
}

// A new row is posted only with its key and, for a numbered table, with its
// number handed out; when a counter cannot give one, the post is refused.
bool prepararNovaLinha(TdtmSistema &sistema, Dataset &ds, const RegraTabela &regra)
{
    if (ds.state() != Dataset::State::Insert)
        return true;
    if (!regra.campoChave.isEmpty() && ds.value(regra.campoChave).isNull() && !atribuirChave(sistema, ds, regra))
        return false;
    if (regra.contadorNumeracao.isEmpty())
        return true;
    bool ok = false;
    const QString codigo = sistema.GerarNumeracao(regra.contadorNumeracao, &ok);
    if (ok && !codigo.isEmpty() && ds.value(regra.campoCodigo).toString().isEmpty())
        ds.setValue(regra.campoCodigo, codigo);
    return ok;
}

} // namespace

void AplicarRegras(TdtmSistema &sistema, Dataset &dataset, const RegraTabela &regra)
{
    TdtmSistema *s = &sistema;
    QObject::connect(&dataset, &Dataset::beforeInsert, &dataset, &postarMestreNovo);
    QObject::connect(&dataset, &Dataset::afterInsert, &dataset, [s, regra](Dataset *ds) {
        if (!regra.campoChave.isEmpty())
            atribuirChave(*s, *ds, regra);
        if (regra.padroes)
            regra.padroes(*ds);
    });
    QObject::connect(&dataset, &Dataset::beforePost, &dataset, [s, regra](Dataset *ds) {
        if (!prepararNovaLinha(*s, *ds, regra)) {
            ds->abort();
            return;
        }
        carimbar(*s, *ds, regra.carimbo);
    });
}
