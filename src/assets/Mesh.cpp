/*
 * Defines the class-wide stores, all empty at start, and mesh methods that leave them untouched:
 * loading reports false, adding a quad reports true, and the rest do nothing.
 */
#include "assets/Mesh.h"

namespace vessa::scene {

std::map<Shader*, VertexStore*> Mesh::vertexStores;
std::map<Shader*, GLuint> Mesh::vertexArrays;
std::vector<Texture*> Mesh::textures;
std::vector<GLuint> Mesh::textureNames;
std::vector<glm::vec3> Mesh::materialColors;
std::vector<float> Mesh::materialShininess;

Mesh::Mesh(const glm::mat4& modelMatrix, Shader* shader) : Scene_Object(modelMatrix), shader(shader) {}
Mesh::~Mesh() = default;
void Mesh::update(double) {}
void Mesh::draw() {}
bool Mesh::loadModel(const char*) { return false; }
bool Mesh::addQuad(const glm::vec3*, const glm::vec2*, GLuint) { return true; }
void Mesh::drawWithTexture(GLuint) {}
void Mesh::uploadBuffers() {}
void Mesh::releaseBuffers() {}

} // namespace vessa::scene

std::string directoryOf(const std::string& path) {
    // The last separator of either kind counts, and it is kept: "a\b/c.obj" gives "a\b/".
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
