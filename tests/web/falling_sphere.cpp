// Drops a sphere onto a plane with Bullet and prints its height as it falls and rests, so a
// wasm build and a native build of the same library can be compared line by line.
#include <btBulletDynamicsCommon.h>

#include <cstdio>

int main() {
    constexpr btScalar kStep = 1.0f / 60.0f;
    constexpr int kSteps = 120;
    constexpr int kPrintEvery = 10;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));

    btStaticPlaneShape planeShape(btVector3(0, 1, 0), 0);
    btRigidBody plane(0, nullptr, &planeShape);
    world.addRigidBody(&plane);

    btSphereShape sphereShape(0.5f);
    btVector3 inertia;
    sphereShape.calculateLocalInertia(1, inertia);
    btDefaultMotionState motion(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
    btRigidBody sphere(1, &motion, &sphereShape, inertia);
    world.addRigidBody(&sphere);

    for (int step = 1; step <= kSteps; ++step) {
        world.stepSimulation(kStep, 0, kStep);
        if (step % kPrintEvery == 0) {
            std::printf("step %d height %.6f\n", step, sphere.getWorldTransform().getOrigin().y());
        }
    }
    world.removeRigidBody(&sphere);
    world.removeRigidBody(&plane);
    return 0;
}
