#pragma once

// What the benchmarks read about their own process.
namespace Medidas {
// The peak resident memory of the process so far (VmHWM), in kB.
long picoMemoriaKb();
} // namespace Medidas
