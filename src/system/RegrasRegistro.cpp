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

} // namespace

void AplicarRegras(TdtmSistema &sistema, Dataset &dataset, const RegraTabela &regra)
{
    TdtmSistema *s = &sistema;
    QObject::connect(&dataset, &Dataset::beforeInsert, &dataset, &postarMestreNovo);
    QObject::connect(&dataset, &Dataset::afterInsert, &dataset, [s, regra](Dataset *ds) {
        if (!regra.campoChave.isEmpty())
            ds->setValue(regra.campoChave, s->GerarCodigo(regra.contador));
        if (regra.padroes)
            regra.padroes(*ds);
    });
    QObject::connect(&dataset, &Dataset::beforePost, &dataset, [s, regra](Dataset *ds) {
        if (!regra.contadorNumeracao.isEmpty() && ds->state() == Dataset::State::Insert) {
            const QString codigo = s->GerarNumeracao(regra.contadorNumeracao);
            if (!codigo.isEmpty() && ds->value(regra.campoCodigo).toString().isEmpty())
                ds->setValue(regra.campoCodigo, codigo);
        }
        carimbar(*s, *ds, regra.carimbo);
    });
}
