/*
 * Sets up and tears down the settlement window over a fresh system. iniciar starts an empty system
 * and writes the fixture. abrir builds the window on the finance module and shows it. encerrar
 * destroys the window, then the module, then the system, and the destructor repeats it.
 */
#include "support/janelas/JanelaBaixaTeste.h"

#include "finance/udtmFiscaloria.h"
#include "janelas/baixa/ucadAssinantesBaixa.h"
#include "support/janelas/Janelas.h"
#include "support/system/SistemaTeste.h"

JanelaBaixaTeste::JanelaBaixaTeste() = default;

JanelaBaixaTeste::~JanelaBaixaTeste()
{
    encerrar();
}

bool JanelaBaixaTeste::iniciar()
{
    teste = std::make_unique<SistemaTeste>();
    teste->iniciarVazio();
    sistema().IdGrupoAtual = 1;
    sistema().NomeUsuarioAtual = QStringLiteral("Caixa Um");
    // The fixture gets the open database and a receipt file inside the program's folder.
    if (!BaixaFixture::Criar(sistema().IBODatabase, teste->programa.file(QStringLiteral("recibo.txt"))))
        return false;
    fiscaloria = std::make_unique<TdtmFiscaloria>(sistema());
    return true;
}

TcadAssinantesBaixa &JanelaBaixaTeste::abrir(int id, bool preparar)
{
    janela = std::make_unique<TcadAssinantesBaixa>(*fiscaloria);
    if (!janela->baixa().Posicionar(id))
        qFatal("recebimento %d não encontrado", id);
    if (preparar)
        janela->baixa().PrepararBaixa();
    Janelas::Mostrar(*janela);
    return *janela;
}

void JanelaBaixaTeste::encerrar()
{
    janela.reset();
    fiscaloria.reset();
    teste.reset();
}

TdtmSistema &JanelaBaixaTeste::sistema() const
{
    return *teste->sistema;
}
