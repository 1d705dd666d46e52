/*
 * Reads typed numbers by the NumeroDigitado rule and warns about refused text through the
 * application's prompter. After the warning, a queued call hands the focus back to the field.
 */
#include "framework/CampoNumerico.h"

#include "framework/services/Services.h"

#include <QLineEdit>
#include <QPointer>

void AvisarCampo(QLineEdit &campo, const QString &mensagem)
{
    // The warning takes the focus from the field, which may finish its
    // editing again meanwhile: one warning is enough.
    static bool avisando = false;
    // A nested call made while the warning is up is dropped. For example, the field losing focus
    // and finishing its editing again does not produce a second warning.
    if (avisando)
        return;
    avisando = true;
    Services::prompter().message(MessageType::Warning, mensagem);
    avisando = false;
    QPointer<QLineEdit> alvo(&campo);
    // The call is queued so that the focus returns after the warning has closed. The guarded
    // pointer skips a field that was destroyed or hidden in the meantime.
    QMetaObject::invokeMethod(
        &campo,
        [alvo] {
            if (alvo && alvo->isVisible()) {
                alvo->setFocus();
                alvo->selectAll();
            }
        },
        Qt::QueuedConnection);
}

std::optional<Money> LerCampoNumerico(QLineEdit &campo, const QString &nome, NumeroDigitado::Regra regra)
{
    const std::optional<Money> valor = LerCampoNumericoCalado(campo, regra);
    if (!valor)
        AvisarCampo(campo, NumeroDigitado::Recusa(nome, campo.text(), regra));
    return valor;
}

std::optional<Money> LerCampoNumericoCalado(const QLineEdit &campo, NumeroDigitado::Regra regra)
{
    return NumeroDigitado::Ler(campo.text(), regra);
}
