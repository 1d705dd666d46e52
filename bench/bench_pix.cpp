#include "funcoes/uPix.h"
#include "report/ReportQrCode.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The documents of a run of booklets: every key kind, amounts and txids
// that change from one document to the next.
std::vector<DadosPix> documentos()
{
    const char *chaves[] = { "529.982.247-25", "12.ABC.345/01DE-35", "financeiro@quorvant.com.br", "+55 11 98765-4321",
        "123e4567-e12b-12d1-a456-426655440000" };
    std::vector<DadosPix> lista;
    for (int i = 0; i < 100; ++i) {
        DadosPix d;
        d.chave = QString::fromLatin1(chaves[i % 5]);
        d.nome = QStringLiteral("Quorvant Comércio e Serviços Ltda");
        d.cidade = QStringLiteral("São José dos Campos");
        d.valor = Money::fromCents(1000 + 37 * i);
        d.txid = QStringLiteral("NN%1-%2").arg(100000 + i).arg(i % 10);
        lista.push_back(d);
    }
    return lista;
}

// The QR Code as an image of one pixel a module with the quiet zone, as
// a preview or an e-mail would take it.
QImage imagem(const ReportQrCode::Modules &modulos)
{
    const int lado = modulos.size + 2 * ReportQrCode::QuietZone;
    QImage img(lado, lado, QImage::Format_Grayscale8);
    img.fill(255);
    for (int linha = 0; linha < modulos.size; ++linha) {
        uchar *pixels = img.scanLine(linha + ReportQrCode::QuietZone) + ReportQrCode::QuietZone;
        for (int coluna = 0; coluna < modulos.size; ++coluna)
            pixels[coluna] = modulos.at(linha, coluna) ? 0 : 255;
    }
    return img;
}

void BM_BrCode(benchmark::State &state)
{
    const std::vector<DadosPix> lista = documentos();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GerarPixCopiaECola(lista[i]));
        i = (i + 1) % lista.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrCode);

// The figure that counts: a BR Code and its QR image, one core.
void BM_BrCodeEQrCode(benchmark::State &state)
{
    const std::vector<DadosPix> lista = documentos();
    std::size_t i = 0;
    for (auto _ : state) {
        const PixGerado pix = GerarPixCopiaECola(lista[i]);
        benchmark::DoNotOptimize(imagem(ReportQrCode::encode(pix.codigo)));
        i = (i + 1) % lista.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BrCodeEQrCode);

} // namespace

BENCHMARK_MAIN();
