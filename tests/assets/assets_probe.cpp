// Gives the probe library one object of its own; the resources are attached
// to it by vixdida_add_resources.
namespace vixdida {
int AssetsProbeLinked() { return 1; }
}  // namespace vixdida
