#pragma once

#include <QApplication>
#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <functional>

// A test program that also serves as a real second process: started again
// with "--papel <nome> <argumentos...>", it runs that role instead of the
// tests and exits with the role's result.
namespace ProcessoFilho {

using Papel = std::function<int(const QStringList &argumentos)>;

// Starts this program in a role; the caller owns and waits for the process.
void Iniciar(QProcess &processo, const QString &papel, const QStringList &argumentos);
// What a process wrote to its standard error, less Qt's notice about a
// missing runtime folder (not an error).
QByteArray Erros(QProcess &processo);

template <typename Teste> int Executar(int argc, char **argv, const QHash<QString, Papel> &papeis)
{
    QApplication app(argc, argv);
    const QStringList argumentos = QApplication::arguments();
    if (argumentos.value(1) == QLatin1String("--papel"))
        return papeis.value(argumentos.value(2))(argumentos.mid(3));
    Teste teste;
    return QTest::qExec(&teste, argc, argv);
}

} // namespace ProcessoFilho
